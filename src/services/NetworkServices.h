#pragma once
// The services of the module: the media service's players, the platform's network information
// and pages fetched with QNetworkAccessManager.
#include "media/Services.h"

namespace qingwu {

class ModuleServices final : public Services {
public:
    std::unique_ptr<SoundOutput> makeSoundOutput(const QString& programFolder) override;
    bool isOnline() override;
    void followOnline(QObject* context, std::function<void(bool)> changed) override;
    std::unique_ptr<QObject> fetchPage(const QUrl& url, std::function<void(bool, QByteArray)> done) override;
};

// The services linked into a program (the tests); the module hands out the same.
Services& moduleServices();

}  // namespace qingwu
