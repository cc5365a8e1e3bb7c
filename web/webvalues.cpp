/*
 * Joins a run's step table, its scroll position and a small energy chart, and serialises the
 * result for the page. Data moves when Follow syncs the table and hands its row count to the
 * scroll; State then reads both without changing either. The scroll and run actions return
 * nothing, so the page sees their effect in the next State. The chart goes out separately:
 * RenderEnergy first, then EnergyTextsJson for that same frame.
 */
#include "web/webvalues.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/interfacetexts.h"
#include "web/pageprotocol.h"

namespace vlnoska {

// The table is given a pointer to the chart's model, so energy_ has to stay declared before table_
// in the class. The 300 x 240 size lasts only until RenderEnergy sets the page's.
WebValues::WebValues(const ChartView& chart, const TextMeasure& measure)
    : energy_(300, 240, measure), table_(chart, &energy_.Model())
{
    energy_.Model().SetTitle(Translate(Texts::ValuesEnergy));
    energy_.Model().BottomAxis().SetTitle(std::string(InterfaceModel::TimeAxisTitle));
}

bool WebValues::Follow(std::uint64_t budget)
{
    if (!open_)
        return false;
    const ValuesTable::Changes changes = table_.Sync(budget);
    // The reset comes before SetRows, so the new run's count meets a fresh scroll position, not
    // the old run's.
    if (changes.run)
        scroll_.Reset();
    // Compared before SetRows, which would make the two equal. It also catches rows that came in
    // through the Sync of CopyRows or SaveRows, which leave the scroll alone.
    const bool rows = scroll_.Rows() != table_.RowCount();
    scroll_.SetRows(table_.RowCount());
    return changes.run || changes.rows || changes.measures || rows;
}

void WebValues::SetVisible(int rows)
{
    scroll_.SetVisible(rows);
}

void WebValues::ScrollTo(std::uint64_t first)
{
    scroll_.ScrollTo(first);
}

void WebValues::Press(ValuesScroll::Key key)
{
    scroll_.Press(key);
}

void WebValues::Select(std::uint64_t row)
{
    scroll_.Select(row);
}

// Only spaces are trimmed. With 300 rows " 12 " goes to step 12, while "12a", "-1", "0", "301" and
// a number too large for 64 bits throw, and with no rows every text does.
void WebValues::GoTo(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::uint64_t step = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || step < 1 || step > table_.RowCount())
        throw Error(FillIn(Translate(Texts::NoSuchStep), {text, std::to_string(table_.RowCount())}));
    scroll_.GoTo(step);
}

void WebValues::ChooseRun(int run)
{
    if (run <= 0)
        table_.FollowNewest();
    else
        table_.ChooseRun(run);
    // A budget of 0 updates the table and scroll without replaying steps; while the panel is
    // closed this does nothing.
    Follow(0);
}

std::string WebValues::State(std::string_view sep) const
{
    using nlohmann::json;
    // Started as an array so that an empty list is written as [], not null.
    json runs = json::array();
    for (const int r : table_.Runs())
        runs.push_back(r);
    json summary = json::array();
    if (table_.Run() == 0)
        summary.push_back(Translate(Texts::ValuesNoRun));
    for (const std::string& line : table_.Summary(sep))
        summary.push_back(line);
    json cells = json::array();
    const std::vector<StepValues> rows = table_.Rows(scroll_.First(), scroll_.Last());
    std::size_t k = 0;
    // Rows may hold fewer steps than the window, so k advances only on a matching step. If 281 to
    // 290 are there and the window ends at 300, rows 291 to 300 get their number and eight "not
    // ready" texts.
    for (std::uint64_t step = scroll_.First(); step != 0 && step <= scroll_.Last(); ++step) {
        json row = json::array();
        if (k < rows.size() && rows[k].step == step) {
            for (int c = 0; c < 9; ++c)
                row.push_back(ValuesTable::Cell(rows[k], c, sep));
            ++k;
        } else {
            row.push_back(std::to_string(step));
            for (int c = 1; c < 9; ++c)
                row.push_back(Translate(Texts::ValuesNotReady));
        }
        cells.push_back(std::move(row));
    }
    std::string spoken;
    // Checking current >= First() first keeps the unsigned subtraction from wrapping. First 281
    // and current 300 give index 19; a current row outside the window leaves spoken empty.
    if (const std::uint64_t current = scroll_.Current();
        current != 0 && current >= scroll_.First() && current - scroll_.First() < cells.size()) {
        const json& row = cells[static_cast<std::size_t>(current - scroll_.First())];
        std::vector<std::string> c;
        for (const json& cell : row)
            c.push_back(cell.get<std::string>());
        spoken = FillIn(Translate(Texts::ValuesRowSpoken), {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]});
    }
    const json state
        = {{"run", table_.Run()},           {"newest", table_.FollowsNewest()}, {"runs", std::move(runs)},
           {"rows", table_.RowCount()},     {"ready", table_.Ready()},          {"first", scroll_.First()},
           {"current", scroll_.Current()},  {"visible", scroll_.Visible()},     {"following", scroll_.Following()},
           {"summary", std::move(summary)}, {"cells", std::move(cells)},        {"spoken", spoken}};
    return state.dump();
}

const WebChart::Frame& WebValues::RenderEnergy(int width, int height, double ratio)
{
    energy_.SetSize(width, height);
    energy_.SetDeviceRatio(ratio);
    // Kept in a member because EnergyTextsJson reads it later; the next call overwrites what the
    // returned reference shows.
    energyFrame_ = energy_.Render();
    return energyFrame_;
}

std::string WebValues::EnergyTextsJson() const
{
    nlohmann::json out = nlohmann::json::array();
    for (const TextRun& run : energyFrame_.texts)
        out.push_back({{"text", run.text},
                       {"role", PageFontRole(run.role)},
                       {"colour", run.colour},
                       {"x", run.x},
                       {"y", run.y},
                       {"rotated", run.rotated}});
    return out.dump();
}

std::string WebValues::CopyRows(std::string_view decimalSeparator)
{
    // Syncs directly, not through Follow, so copying works with the panel closed too.
    table_.Sync(0);
    if (table_.RowCount() == 0)
        return std::string();
    return table_.RowsText(1, table_.RowCount(), ClipboardLayout(decimalSeparator));
}

std::string WebValues::SaveRows()
{
    table_.Sync(0);
    if (table_.RowCount() == 0)
        return std::string();
    return table_.RowsText(1, table_.RowCount(), PlainCsvLayout());
}

} // namespace vlnoska
