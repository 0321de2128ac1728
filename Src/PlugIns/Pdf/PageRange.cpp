/*
 * Turns a page range into a list of page numbers, refusing the whole text at the first part that
 * does not fit.
 */
#include "PlugIns/Pdf/PageRange.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Numbers.h"

#include <set>

namespace Quillax {

namespace {

int PageNumber(const QString& text, const QString& range)
{
    // Accepts plain digits only, so a sign or an empty part, as in "1,,3", is refused; so is "0".
    bool isNumber = !text.isEmpty();
    for (const QChar c : text)
        isNumber = isNumber && c >= u'0' && c <= u'9';
    const int page = isNumber ? StrToIntDef(text, 0) : 0;
    if (page < 1)
        throw EConvertError("Invalid page range: " + range);
    return page;
}

} // namespace

std::vector<int> ParsePageRange(const QString& range)
{
    std::vector<int> pages;
    std::set<int> seen;
    for (const QString& part : range.split(u',')) {
        const QStringList ends = part.split(u'-');
        if (ends.size() > 2)
            throw EConvertError("Invalid page range: " + range);
        // A single number is both ends at once: "4" runs from 4 to 4.
        const int first = PageNumber(ends.first().trimmed(), range);
        const int last = PageNumber(ends.last().trimmed(), range);
        if (last < first)
            throw EConvertError("Invalid page range: " + range);
        // The set drops repeats while the list keeps the order: "3-5,1,4" gives 3, 4, 5, 1.
        for (int page = first; page <= last; ++page)
            if (seen.insert(page).second)
                pages.push_back(page);
    }
    return pages;
}

} // namespace Quillax
