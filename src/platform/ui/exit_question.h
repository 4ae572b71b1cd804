#pragma once

// Escape and the close box of a window that takes typing: what the user
// typed, chose from a list or ticked since the window opened is dropped only
// when the user says so ("Exit without Saving?", No the default, asked
// through UiServices); a window without such a change closes quietly. What
// the window writes into its own boxes (a restore, a rule's rewrite, a
// computed time) is no change. A window's own CANCEL button drops the typing
// without asking: that is what it is pressed for.
//
// The window keeps one as a member, calls watch() once its controls are
// built, and lets its reject() go on only when may_close() says so.

class QWidget;

namespace platform {

class UiServices;

class ExitQuestion {
public:
    explicit ExitQuestion(UiServices& ui) : ui_(ui) {}

    // Watches the boxes, lists and ticks `window` holds now.
    void watch(QWidget& window);

    // True when the user changed something since the window opened.
    bool changed() const { return changed_; }

    // True when the window may close: nothing changed, or the user answered Yes.
    bool may_close();

private:
    UiServices& ui_;
    bool changed_ = false;
};

}  // namespace platform
