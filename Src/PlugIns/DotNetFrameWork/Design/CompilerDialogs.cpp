/*
 * Runs the modal dialogs in which the compiler pages pick a code page and edit resource lists. The
 * picker shows "number - name" lines and reads the number back from the chosen line, so the two
 * formats must stay in step. The resource editor splits the text into grid rows and joins them
 * again on OK; on cancel the caller's text is untouched.
 */
#include "PlugIns/DotNetFrameWork/Design/CompilerDialogs.h"

#include "Core/Design/Dialog.h"
#include "Core/Design/Lists.h"
#include "Core/Utils/SystemUtils.h"
#include "Platform/Text/CodePage.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"

namespace Quillax {
namespace {

/// The text layer's own encodings need no converter.
bool IsConverted(int number)
{
    if (number == 65001 || number == 1252 || number == 20127 || number == 1200 || number == 1201)
        return true;
    // Constructing the converter is the whole test; the object is dropped at once, and an
    // exception means that the page can't be offered.
    try {
        TCodePage{number};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QStringList AvailableCodePages()
{
    QStringList pages;
    for (const int number : TUnicodeUtils::NamedCodePages())
        if (IsConverted(number))
            pages.append(QString::number(number) + " - " + TUnicodeUtils::CodePageToString(number));
    return pages;
}

std::optional<int> ChooseCodePage()
{
    TFormDialog dialog("Choose a Code page");
    auto& pages = dialog.ListBox("lstCodePages").Label("Available code pages");
    pages.SetItems(AvailableCodePages());
    dialog.Check([&pages] { return pages.Index() < 0 ? "Please select a code page." : ""; });
    if (!dialog.ShowModal())
        return {};
    // The number is the text before the first space: "1252 - name" gives 1252.
    const QString chosen = pages.Items().value(pages.Index());
    return chosen.section(u' ', 0, 0).toInt();
}

bool EditResourceList(const QString& caption, const QString& filter, QString& list)
{
    TFormDialog dialog(caption);
    const TTextPrompt browse = [filter](const QString& current) { return GetFile(nullptr, current, filter); };
    auto& rows =
        dialog.Grid("vleResources", {}, {{"Resource File", TGridColumn::Text, {}, browse}, {"Identifier (optional)"}});
    TGridRows entries;
    for (const QString& entry : list.split(u',', Qt::SkipEmptyParts)) {
        // Without '=' the index is -1, and left(-1) returns the whole entry, so "a.res" becomes a
        // file with an empty identifier.
        const qsizetype equals = entry.indexOf(u'=');
        entries.push_back({entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1)});
    }
    rows.SetRows(entries);
    AddListGridButtons(rows);
    if (!dialog.ShowModal())
        return false;
    QStringList joined;
    // Rows without a file are dropped, even if they have an identifier; the '=' is written just
    // when an identifier follows.
    for (const QStringList& row : rows.Rows())
        if (!row.value(0).isEmpty())
            joined.append(row.value(1).isEmpty() ? row.value(0) : row.value(0) + '=' + row.value(1));
    list = joined.join(u',');
    return true;
}

} // namespace Quillax
