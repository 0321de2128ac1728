/*
 * Wires the two buttons of a key-and-value grid, with each button's enabled state computed from
 * the rows.
 */
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"

namespace Quillax {

void AddListGridButtons(TGridControl& rows)
{
    // An empty grid also allows Add.
    const auto lastHasKey = [&rows] { return rows.Count() == 0 || !rows.Row(rows.Count() - 1).value(0).isEmpty(); };
    const auto canDelete = [&rows] {
        return rows.Index() > 0 || (rows.Index() == 0 && !rows.Row(0).value(0).isEmpty()) ||
               (rows.Index() < 0 && rows.Count() > 1);
    };
    rows.Button(
        "btnAdd", "&Add",
        [&rows] {
            rows.SetIndex(rows.AddRow({"", ""}));
        },
        TWhen(lastHasKey));
    rows.Button(
        "btnDelete", "&Delete",
        [&rows] {
            const int row = rows.Index();
            // Keeps at least one row for typing.
            if (rows.Count() <= 1) {
                rows.SetRow(0, {"", ""});
                return;
            }
            rows.DeleteSelected();
            // Deleting the last of three rows: row is 2, two rows remain, so index 1 is selected.
            rows.SetIndex(std::min(row, rows.Count() - 1));
        },
        TWhen(canDelete));
}

} // namespace Quillax
