#pragma once
// The engine model of one screen: its identifier, controls, texts and named values.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Tables.h"
#include "core/Variant.h"
#include "core/ScreenRole.h"

namespace qingwu {

class Session;

enum class ControlKind { Button, Option, MenuEntry, Picture, Link, Slider, Input };

// What a control does on its screen: views place controls by their part (the main screen's
// activities, venues and month advance), and the driver's strategies press them by role, never by
// caption. A role that several controls of a screen share tells them apart by the control's
// `roleIndex` (given below for each).
enum class ControlRole {
    Other,
    Activity,    // main screen: an activity; index: its row in the activity table
    Venue,       // main screen: a venue's button (or its disabled twin); index: the Venue
    NextMonth,   // main screen: the month advance
    Accept,      // event screen: takes the offer
    Decline,     // event screen: turns it down
    End,         // event screen: the end of the game, on to the ending
    Dismiss,     // acknowledges a popup (the status and result popups, the office)
    Close,       // closes a side window (the tips, the opportunity window, the about box, the hall,
                 // the achievements, the life window, the challenge window, the daily calendar)
    Confirm,     // carries out what was chosen (path, background, opportunity, destiny)
    Choice,      // a choice of a story or the opportunity window; index: its number from 0
    Continue,    // a story goes on; index: the branch of the opportunity's ending
    Leave,       // leaves a venue or a story
    Apply,       // talent market: applies; index: the post's row
    Buy,         // buys: stock, a car (index: its rank), a house (index: its type), a ticket
    Sell,        // sells stock, or resells the house held
    Meet,        // matchmaking: meets a candidate; index: the candidate's row
    StartGame,   // splash screen: starts a new game
    Agree,       // disclaimer: agrees to the terms
    Gender,      // disclaimer: the gender of the new game; index: the Variant
    Path,        // career paths: a path; index: its row
    Background,  // background screen: an option of the groups before the difficulty; index:
                 // counted on across those groups
    Difficulty,  // background screen: a difficulty; index: its row
    Challenge,   // splash screen and daily calendar: a challenge of ours; index 0: a typed code,
                 // 1: the day's
    Calendar,    // splash screen: opens the daily calendar
    Month,       // daily calendar: another month; index 0: the one before, 1: the one after,
                 // 2: today's
    ErrorHelp,   // splash screen: opens the error help
    HomePage,    // opens the game's home page (the splash screen's link, the ending's button)
    Disagree,    // disclaimer: turns the terms down, which ends the program
    Back,        // goes back a step: from a path's confirmation to the paths, from the ending's
                 // record of the life to its result
    NextTip,     // tips: the next tip
    CheckUpdate,  // about box: opens the version page
    ChangeMusic,  // author's message: the next music
    ResultsPage,  // ending: opens the page where players compare their results
    Quit,         // ending: ends the program
    Copy,         // ending: copies; index 0: the line to share, 1: the challenge's code
    Page,         // a page of the life's record (the ending, the life window); index 0: the chart,
                  // 1: the diary
    SaveCard,     // ending: saves the share card
    SharedLife,   // a challenge life shared whole; index 0: exports it (the ending, the hall),
                  // 1: watches a friend's, 2: a duel beside a friend's (the challenge window)
    Playback,     // the window playing a friend's life back; index 0: pause, 1: go on, 2: one
                  // month a second, 3: four, 4: the next month
};

struct Control {
    std::string caption;  // the system's caption; captionless controls carry their role
    ControlKind kind = ControlKind::Button;
    ControlRole role = ControlRole::Other;
    int roleIndex = 0;  // tells apart the controls of one role (see ControlRole)
    bool visible = true;
    bool enabled = true;
    std::optional<bool> checked;  // option buttons and menu entries with a check mark
    std::string tooltip;
    std::string icon;   // the small picture a view may put beside the caption
    std::string group;  // the option group or menu a control belongs to
    std::string text;   // an input box's text (its caption is the label beside it)
    bool isDefault = false;  // the button that Enter presses while it is shown
    bool isCancel = false;   // the button that Escape presses while it is shown (it only closes)
    int enterPresses = -1;   // an input box: the control beside it that Enter in the box presses
    std::function<void(Session&)> onPress;
};

// What a screen is, whatever its id and variant: the views are made by it.
enum class ScreenKind {
    Start,
    Disclaimer,
    Path,
    PathConfirm,
    Difficulty,
    ErrorHelp,
    Tip,
    Main,
    StatusPopup,
    ResultPopup,
    Office,
    Event,
    TalentMarket,
    StockMarket,
    EstateAgency,
    HousePurchase,
    CarSupermarket,
    Lottery,
    Matchmaking,
    Ending,
    Opportunity,
    OpportunityEnding,
    VersionPage,
    Help,
    About,
    AuthorMessage,
    Story,
    Destiny,
    Life,
    Hall,
    Challenge,
    Achievements,
    DailyCalendar,
    Replay,
    Quit,
};
inline constexpr std::size_t kScreenKindCount = static_cast<std::size_t>(ScreenKind::Quit) + 1;

// The kind of the screens that exist once per variant.
constexpr ScreenKind kindOf(ScreenRole role) {
    switch (role) {
        case ScreenRole::Main: return ScreenKind::Main;
        case ScreenRole::Path: return ScreenKind::Path;
        case ScreenRole::PathConfirm: return ScreenKind::PathConfirm;
        case ScreenRole::Event: return ScreenKind::Event;
        case ScreenRole::Ending: return ScreenKind::Ending;
        case ScreenRole::TalentMarket: return ScreenKind::TalentMarket;
        case ScreenRole::StockMarket: return ScreenKind::StockMarket;
        case ScreenRole::EstateAgency: return ScreenKind::EstateAgency;
        case ScreenRole::HousePurchase: return ScreenKind::HousePurchase;
        case ScreenRole::CarSupermarket: return ScreenKind::CarSupermarket;
        case ScreenRole::Lottery: return ScreenKind::Lottery;
        case ScreenRole::Matchmaking: return ScreenKind::Matchmaking;
    }
    return ScreenKind::Main;
}

using NamedValues = std::vector<std::pair<std::string, std::string>>;

class Screen {
public:
    Screen(ScreenKind kind, std::string id, Variant variant, std::string windowCaption, bool hasCloseBox);
    // A screen that exists once per variant, under the id the tables' profile of the variant gives
    // the role.
    Screen(ScreenRole role, const Tables& tables, Variant variant, std::string windowCaption, bool hasCloseBox);
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& id() const { return id_; }
    ScreenKind kind() const { return kind_; }
    Variant variant() const { return variant_; }
    // The window's title bar.
    const std::string& windowCaption() const { return windowCaption_; }
    bool hasCloseBox() const { return hasCloseBox_; }
    // Whether Escape works the close box: on side windows, not on the screens whose close box
    // ends or abandons the game, nor on the program's last window (closing it ends the program).
    virtual bool escapeCloses(const Session& session) const;

    std::vector<Control>& controls() { return controls_; }
    const std::vector<Control>& controls() const { return controls_; }
    // Index of the control with this exact caption (the nth of several), or -1.
    int indexOf(std::string_view caption, int nth = 1) const;
    Control& control(std::string_view caption, int nth = 1);
    // Index of the control a press names by caption, blanks around it ignored: the control with the
    // caption (of several, the visible one), or "CAPTION N" for the nth of several; -1 with the
    // reason in `problem` when none or two visible ones match.
    int indexOfSpec(std::string_view spec, std::string& problem) const;
    // Index of the control with this role and role index (of two, the visible one), or -1.
    int indexOfRole(ControlRole role, int roleIndex = 0) const;
    // Whether the control with this role and role index is there and visible.
    bool showsRole(ControlRole role, int roleIndex = 0) const {
        const int index = indexOfRole(role, roleIndex);
        return index >= 0 && controls_[static_cast<std::size_t>(index)].visible;
    }
    // How many controls carry this role.
    int countRole(ControlRole role) const;
    // An input box's label without its trailing "：" (as the driver names the box).
    static std::string_view bareLabel(std::string_view label);
    // Index of the input box beside a label (given with or without its trailing "："), or -1.
    int inputIndex(std::string_view label) const {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const std::string_view caption = controls_[i].caption;
            if (controls_[i].kind != ControlKind::Input) continue;
            if (caption == label || bareLabel(caption) == label) return static_cast<int>(i);
        }
        return -1;
    }
    // Puts the player's text into an input box; false when the screen or the box takes no input.
    bool typeInto(int controlIndex, std::string text) {
        if (controlIndex < 0 || controlIndex >= static_cast<int>(controls_.size()) || !enabled_) return false;
        Control& input = controls_[static_cast<std::size_t>(controlIndex)];
        if (input.kind != ControlKind::Input || !input.visible || !input.enabled) return false;
        input.text = std::move(text);
        return true;
    }

    // The screen's main text, picture and caption line as rules last set them.
    const std::string& text() const { return text_; }
    const std::string& picture() const { return picture_; }
    const std::string& captionLine() const { return captionLine_; }
    void setTextSilently(std::string text) { text_ = std::move(text); }
    void setPictureSilently(std::string picture) { picture_ = std::move(picture); }
    void setCaptionSilently(std::string caption) { captionLine_ = std::move(caption); }

    // Named values the screen shows, with their system names, in display order.
    virtual NamedValues values(const Session& session) const;
    // The window's close box; only called when hasCloseBox() is true.
    virtual void closeBox(Session& session);
    // The slider of the screen, if it has one.
    virtual void slide(Session& session, int position);
    virtual bool hasSlider() const { return false; }
    // Brings control states that follow the game state up to date (the session calls it at the end
    // of every action).
    virtual void syncControls(const Session&) {}
    // One second of the screen's timer, if it runs one.
    virtual void tick(Session&) {}
    // The file the player chose after the screen asked for one (see ReportSink::askFileToOpen).
    virtual void fileChosen(Session&, const std::filesystem::path&) {}

    bool enabled() const { return enabled_; }
    void setEnabledFlag(bool enabled) { enabled_ = enabled; }
    bool shown() const { return shown_; }
    void setShownFlag(bool shown) { shown_ = shown; }

    // Screens opened again and again (the popups, the event screen) are kept when they close and
    // made new again for their next opening, instead of being built anew.
    virtual bool reusable() const { return false; }
    // Back to the state the constructor left; called only on a closed reusable screen.
    virtual void resetForReuse() {}

protected:
    // Clears what rules put into the screen (text, picture, caption line) and enables it again.
    void clearShownState() {
        text_.clear();
        picture_.clear();
        captionLine_.clear();
        enabled_ = true;
    }
    int addControl(Control control);
    int addButton(std::string caption, std::function<void(Session&)> onPress);
    // Gives the control added last its role (and its role index).
    void markLast(ControlRole role, int roleIndex = 0) {
        controls_.back().role = role;
        controls_.back().roleIndex = roleIndex;
    }
    // A window whose title follows what it shows (a page) changes it here.
    void setWindowCaption(std::string caption) { windowCaption_ = std::move(caption); }

private:
    ScreenKind kind_;
    std::string id_;
    Variant variant_;
    std::string windowCaption_;
    bool hasCloseBox_;
    std::vector<Control> controls_;
    std::string text_;
    std::string picture_;
    std::string captionLine_;
    bool enabled_ = true;
    bool shown_ = false;
};

}  // namespace qingwu
