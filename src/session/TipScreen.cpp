/*
 * Shows tips from the tip file one at a time. openFor reads the file's lines as GBK text, with a
 * size cap, opens the window with them and shows the first. next cycles through the tips and wraps
 * to the first after the last. position_ is the zero-based index of the tip shown.
 */
#include "session/TipScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "persistence/GbkText.h"
#include "session/Session.h"

namespace qingwu {

namespace {

const char* const kTipFile = "游戏帮助/TIPOFDAY.TXT";
// Far more tips than anybody writes; a larger file is treated as missing.
constexpr std::size_t kMaxTipFileSize = 1024 * 1024;

}  // namespace

TipScreen::TipScreen(const ScreenTexts::Tip& texts, std::vector<std::string> tips)
    : Screen(ScreenKind::Tip, "Tip", Variant::Male, texts.caption, true), tips_(std::move(tips)) {
    addButton(texts.next, [this](Session& s) { next(s); });
    markLast(ControlRole::NextTip);
    Control& close = controls()[static_cast<std::size_t>(
        addButton(texts.close, [this](Session& s) { closeTip(s); }))];
    close.isDefault = true;
    close.role = ControlRole::Close;
    close.isCancel = true;
}

void TipScreen::openFor(Session& session) {
    if (session.windows().find("Tip")) return;
    // When no lines come back, the window still opens with no tips and shows a message naming the
    // file instead.
    auto lines = readGbkLines(session.home() / kTipFile, kMaxTipFileSize);
    std::string shown;
    std::vector<std::string> tips;
    if (!lines) {
        shown = session.tables().messages.tipsMissing.fill({kTipFile});
    } else {
        tips = std::move(*lines);
        if (!tips.empty()) shown = tips.front();
    }
    auto& tip = session.windows().openScreen<TipScreen>(session.tables().screens.tip, std::move(tips));
    if (lines && tip.tips_.empty()) return;  // an empty file shows no text
    session.report().showText(tip, shown);
}

NamedValues TipScreen::values(const Session&) const {
    // With no tips the number is empty; otherwise the first tip counts as 1.
    return {{"tipNumber", tips_.empty() ? std::string() : std::to_string(position_ + 1)}};
}

void TipScreen::next(Session& session) {
    if (tips_.empty()) return;
    // The position wraps around: with three tips, position 2 goes back to 0.
    position_ = (position_ + 1) % tips_.size();
    session.report().showText(*this, tips_[position_]);
}

void TipScreen::closeTip(Session& session) { session.windows().close(id()); }

}  // namespace qingwu
