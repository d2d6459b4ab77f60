/*
 * Base model of a screen: an id, kind, variant and an ordered list of controls that subclasses
 * fill with `addButton` and mark by role. Controls are looked up in three ways: by exact caption
 * (the nth of several), by a spec written as text that also accepts "CAPTION N", and by role and
 * role index. The virtual hooks give no values, no slider action and close the window from the
 * close box, for subclasses to override.
 */
#include "session/Screen.h"

#include <charconv>
#include <stdexcept>

#include "core/VariantProfile.h"
#include "session/Session.h"

namespace qingwu {

Screen::Screen(ScreenKind kind, std::string id, Variant variant, std::string windowCaption, bool hasCloseBox)
    : kind_(kind),
      id_(std::move(id)),
      variant_(variant),
      windowCaption_(std::move(windowCaption)),
      hasCloseBox_(hasCloseBox) {}

Screen::Screen(ScreenRole role, const Tables& tables, Variant variant, std::string windowCaption, bool hasCloseBox)
    : Screen(kindOf(role), tables.profile(variant).screen(role), variant, std::move(windowCaption), hasCloseBox) {}

// `nth` counts from 1; 0 or a negative `nth` never matches, so the result is -1.
int Screen::indexOf(std::string_view caption, int nth) const {
    int seen = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].caption == caption && ++seen == nth) return static_cast<int>(i);
    }
    return -1;
}

Control& Screen::control(std::string_view caption, int nth) {
    const int index = indexOf(caption, nth);
    // Unlike `indexOf`, a missing caption is a logic error here and throws instead of giving -1.
    if (index < 0) throw std::logic_error("screen " + id_ + " has no control " + std::string(caption));
    return controls_[static_cast<std::size_t>(index)];
}

namespace {

// Strips only plain spaces; tabs or full-width spaces stay.
std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// Captions are compared trimmed here, unlike `indexOf`. E.g. with two "OK" controls, one visible,
// "OK" picks the visible one; with both hidden, the first; with both visible, it fails and asks
// for a number.
int Screen::indexOfSpec(std::string_view controlSpec, std::string& problem) const {
    const std::string_view spec = trim(controlSpec);
    // The nth control (1-based) whose caption is `caption`, or -1.
    auto nthMatch = [&](std::string_view caption, int nth, bool visibleOnly) {
        int seen = 0;
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (visibleOnly && !controls_[i].visible) continue;
            if (trim(controls_[i].caption) == caption && ++seen == nth) return static_cast<int>(i);
        }
        return -1;
    };
    int chosen = -1;
    if (const int first = nthMatch(spec, 1, false); first >= 0) {
        // Of several controls with the caption, the visible one; two visible ones need a number.
        if (nthMatch(spec, 2, true) >= 0) {
            problem = "several controls " + std::string(spec) + " on " + id_ + ": add a number";
            return -1;
        }
        const int visible = nthMatch(spec, 1, true);
        chosen = visible >= 0 ? visible : first;
    } else {
        // No control has the whole spec as caption, so "OK 2" is read as caption "OK" and number
        // 2, split at the last blank.
        const auto blank = spec.rfind(' ');
        int number = 0;
        if (blank != std::string_view::npos) {
            const std::string_view digits = spec.substr(blank + 1);
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // A tail that is not all digits ("OK 2x") leaves 0; a negative number is dropped by
            // the `number > 0` check below.
            if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) number = 0;
        }
        // This count includes hidden controls, so "OK 2" is the second "OK" in list order whether
        // or not it is shown.
        if (number > 0) chosen = nthMatch(trim(spec.substr(0, blank)), number, false);
    }
    if (chosen < 0) problem = "no control " + std::string(spec) + " on " + id_;
    return chosen;
}

int Screen::indexOfRole(ControlRole role, int roleIndex) const {
    int first = -1;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& control = controls_[i];
        if (control.role != role || control.roleIndex != roleIndex) continue;
        // A visible match wins at once; otherwise the first hidden match is returned.
        if (control.visible) return static_cast<int>(i);
        if (first < 0) first = static_cast<int>(i);
    }
    return first;
}

int Screen::countRole(ControlRole role) const {
    int count = 0;
    // Each matching control adds 1 through the bool's conversion.
    for (const Control& control : controls_) count += control.role == role;
    return count;
}

std::string_view Screen::bareLabel(std::string_view label) {
    constexpr std::string_view colon = "：";
    // The full-width colon takes several bytes in UTF-8, so `remove_suffix` drops its whole byte
    // size.
    if (label.ends_with(colon)) label.remove_suffix(colon.size());
    return label;
}

NamedValues Screen::values(const Session&) const { return {}; }

void Screen::closeBox(Session& session) { session.windows().close(id_); }

// Escape needs a close box and at least two open screens, so the last open window never closes by
// Escape.
bool Screen::escapeCloses(const Session& session) const {
    return hasCloseBox_ && session.windows().openScreens().size() > 1;
}

void Screen::slide(Session&, int) {}

int Screen::addControl(Control control) {
    controls_.push_back(std::move(control));
    // The index returned is the new control's position in `controls()`, which callers keep to
    // adjust the control later.
    return static_cast<int>(controls_.size()) - 1;
}

int Screen::addButton(std::string caption, std::function<void(Session&)> onPress) {
    Control control;
    control.caption = std::move(caption);
    control.onPress = std::move(onPress);
    return addControl(std::move(control));
}

}  // namespace qingwu
