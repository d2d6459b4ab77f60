/*
 * Builds the help window and the single text it scrolls: the help content, then the help heading,
 * then the new-game notice, all placed by the messages' help layout.
 */
#include "content/HelpDocument.h"
#include "content/NewGameTexts.h"
#include "session/HelpScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"

namespace qingwu {

HelpScreen::HelpScreen(const ScreenTexts::Help& texts)
    : Screen(ScreenKind::Help, "Form12", Variant::Male, texts.caption, true) {}

std::string HelpScreen::text(const Tables& tables) {
    // The notice is the one the disclaimer screen shows, under the help's own heading.
    const std::string whole = [&] {
        const Messages& messages = tables.messages;
        std::string notice = tables.newGame.notice;
        // If the notice already starts with the heading, the heading is cut off so it appears only
        // where the layout puts it. Any line breaks left at the front are then dropped, two
        // characters at a time.
        if (notice.starts_with(messages.helpHeading)) notice.erase(0, messages.helpHeading.size());
        while (notice.starts_with("\r\n")) notice.erase(0, 2);
        return messages.helpLayout.fill({tables.help.text, messages.helpHeading, notice});
    }();
    return whole;
}

}  // namespace qingwu
