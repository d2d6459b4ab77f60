/*
 * Provides the module's services. Sound output is a MediaService. Online state comes from Qt's
 * QNetworkInformation, loaded with a reachability backend. Page fetches are PageRequest objects
 * that share one QNetworkAccessManager. A fetch hands its request back as an owned QObject, and
 * destroying that object aborts the transfer with no callback. moduleServices() hands out one
 * function-local instance.
 */
#include "services/NetworkServices.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "services/MediaService.h"

namespace qingwu {

namespace {

constexpr int kTimeoutMs = 10000;
constexpr qint64 kLargestPage = 2 * 1024 * 1024;

QNetworkInformation* networkInformation() {
    // Loading is tried once; without a backend every question is answered "offline".
    static const bool loaded =
        QNetworkInformation::instance() != nullptr ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

QNetworkAccessManager& network() {
    static QNetworkAccessManager* manager = new QNetworkAccessManager;  // lives as long as the program
    return *manager;
}

// One page in flight; destroying it aborts the request without calling back.
class PageRequest final : public QObject {
public:
    PageRequest(const QUrl& url, std::function<void(bool, QByteArray)> done) : done_(std::move(done)) {
        QNetworkRequest request(url);
        // A transfer that receives nothing for ten seconds ends with a timeout error, which
        // arrived() reports as a failure.
        request.setTransferTimeout(kTimeoutMs);
        // Redirects are followed, except from HTTPS down to HTTP.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = network().get(request);
        connect(reply_, &QNetworkReply::finished, this, [this] { arrived(); });
    }
    ~PageRequest() override {
        if (reply_) {
            // Disconnecting first matters because abort() emits finished, which would otherwise
            // run arrived() and the callback on a request being destroyed.
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
    }

private:
    void arrived() {
        QNetworkReply* reply = reply_;
        // Clearing reply_ before the callback keeps the destructor from aborting or deleting the
        // reply again if the callback destroys this request.
        reply_.clear();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status of 0 covers replies that carry no HTTP status, such as local files.
        const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        // Only the first 2 MiB of a longer body are kept.
        const QByteArray body = ok ? reply->read(kLargestPage) : QByteArray();
        // An empty body counts as a failure. The callback runs last because it may destroy this
        // request.
        done_(ok && !body.isEmpty(), body);
    }

    QPointer<QNetworkReply> reply_;
    std::function<void(bool, QByteArray)> done_;
};

}  // namespace

std::unique_ptr<SoundOutput> ModuleServices::makeSoundOutput(const QString& programFolder) {
    return std::make_unique<MediaService>(programFolder);
}

bool ModuleServices::isOnline() {
    const QNetworkInformation* information = networkInformation();
    return information && information->reachability() == QNetworkInformation::Reachability::Online;
}

void ModuleServices::followOnline(QObject* context, std::function<void(bool)> changed) {
    if (QNetworkInformation* information = networkInformation())
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, context,
                         [changed = std::move(changed)](QNetworkInformation::Reachability reachability) {
                             changed(reachability == QNetworkInformation::Reachability::Online);
                         });
}

// The returned object must stay alive for the callback to come; releasing it cancels the fetch.
std::unique_ptr<QObject> ModuleServices::fetchPage(const QUrl& url, std::function<void(bool, QByteArray)> done) {
    return std::make_unique<PageRequest>(url, std::move(done));
}

Services& moduleServices() {
    static ModuleServices services;
    return services;
}

}  // namespace qingwu
