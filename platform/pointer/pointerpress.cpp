/*
 * Tracks one press: Begin copies the limits from the rules, MovedTo can only take the click away,
 * and the long press's deadline lasts no longer than the click.
 */
#include "platform/pointer/pointerpress.h"

#include <cstdlib>

namespace vlnoska {

void PointerPress::Begin(const PointerEvent& down, const PressRules& rules, bool mayLongPress)
{
    active_ = true;
    click_ = true;
    longPress_ = mayLongPress && PressRules::LongPresses(down.kind);
    kind_ = down.kind;
    id_ = down.id;
    x_ = down.x;
    y_ = down.y;
    button_ = down.button;
    time_ = down.time;
    distance_ = rules.ClickDistance(down.kind);
    longPressMs_ = rules.longPressMs;
}

void PointerPress::MovedTo(int x, int y)
{
    if (!Near(x, y))
        click_ = false;
}

bool PointerPress::Near(int x, int y) const
{
    // Widened before subtracting, so that far-apart coordinates cannot overflow int.
    const long long dx = std::llabs(static_cast<long long>(x) - x_);
    const long long dy = std::llabs(static_cast<long long>(y) - y_);
    return dx + dy < distance_;
}

std::optional<double> PointerPress::LongPressDeadline() const
{
    if (!active_ || !click_ || !longPress_)
        return std::nullopt;
    return time_ + longPressMs_;
}

bool PointerPress::LongPressDue(double now) const
{
    const std::optional<double> deadline = LongPressDeadline();
    // The deadline itself counts: with 1500, 1500 is due and 1499 is not.
    return deadline && now >= *deadline;
}

} // namespace vlnoska
