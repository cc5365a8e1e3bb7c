/*
 * Keeps the chart's key bindings in one constant table, which ChartKeyBindings hands out whole and
 * ChartKeyOf searches from the top for an exact, case-sensitive match, so both agree on the keys.
 */
#include "view/chartkeys.h"

namespace vlnoska {

namespace {

constexpr ChartKeyBinding Bindings[] = {
    {"+", ChartKey::ZoomIn},        {"=", ChartKey::ZoomIn},          {"-", ChartKey::ZoomOut},
    {"Left", ChartKey::ScrollLeft}, {"Right", ChartKey::ScrollRight}, {"Up", ChartKey::ScrollUp},
    {"Down", ChartKey::ScrollDown}, {"Home", ChartKey::EndZoom},      {"0", ChartKey::EndZoom},
};

} // namespace

std::span<const ChartKeyBinding> ChartKeyBindings()
{
    return Bindings;
}

std::optional<ChartKey> ChartKeyOf(std::string_view key)
{
    for (const ChartKeyBinding& binding : Bindings)
        if (binding.key == key)
            return binding.action;
    return std::nullopt;
}

} // namespace vlnoska
