#pragma once

// A pointer's raw events as a toolkit delivers them (Qt's mouse and touch
// events, a browser's pointer events): which pointer (its kind and id),
// when, where, and what happened to it. Every gesture (a click, a drag, a
// long press, a pinch) is decided from these by a core, never by a shell.
namespace vlnoska {

enum class PointerKind { Mouse, Pen, Touch };

// Down: the first button went down (a finger touched, a pen's tip); Move:
// the pointer moved, or with `button` set, a further button went down or up
// while another stayed held (a browser's chorded buttons); Up: the last
// button went up; Cancel: the platform took the pointer over (a browser
// that pans the page with the finger), as if the gesture never was; Wheel:
// the wheel turned by wheelDelta; DoubleClick: the button went down a
// second time in the platform's double-click time.
enum class PointerPhase { Down, Move, Up, Cancel, Wheel, DoubleClick };

// A button, and its bit in PointerEvent::buttons, as Qt and browsers
// number their bits. A finger and a pen's tip are the left button.
enum class PointerButton : unsigned { None = 0, Left = 1, Right = 2, Middle = 4, Other = 8 };

constexpr unsigned ButtonBit(PointerButton button)
{
    return static_cast<unsigned>(button);
}

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    PointerKind kind = PointerKind::Mouse;
    int id = 0;                                 // the pointer's own; each finger has its own while it is down
    double time = 0;                            // ms on the shell's clock (any origin, never going back)
    int x = 0;                                  // widget pixels
    int y = 0;                                  // widget pixels
    PointerButton button = PointerButton::None; // the one that went down or up (or was double-clicked)
    unsigned buttons = 0;                       // the buttons held after the event (ButtonBit each)
    int wheelDelta = 0;                         // eighths of a degree, 120 a notch; away from the user > 0
};

// A Move that changed a further button (a browser's chorded buttons) as the
// Down or Up of that button, as Qt delivers every button's press and
// release; any other event as it is. Example: a Move with button Right and
// buttons Left | Right is the Down of the right button.
constexpr PointerEvent AsButtonEvent(PointerEvent e)
{
    if (e.phase == PointerPhase::Move && e.button != PointerButton::None && e.kind != PointerKind::Touch)
        e.phase = (e.buttons & ButtonBit(e.button)) != 0 ? PointerPhase::Down : PointerPhase::Up;
    return e;
}

} // namespace vlnoska
