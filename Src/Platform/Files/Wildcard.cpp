#include "Platform/Files/Wildcard.h"

namespace Quillax {
namespace {

qsizetype NextCharacter(QStringView text, qsizetype position)
{
    const bool isPair =
        text[position].isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate();
    return position + (isPair ? 2 : 1);
}

} // namespace

bool HasWildcards(QStringView text)
{
    return text.contains(u'*') || text.contains(u'?');
}

bool MatchesWildcard(QStringView name, QStringView mask)
{
    if (mask == u"*.*" || mask == u"*")
        return true;

    // On a mismatch only the latest star has to take more, so no mask takes exponential time.
    qsizetype inName = 0, inMask = 0, afterStar = -1, starEnd = 0;
    while (inName < name.size()) {
        const bool hasMask = inMask < mask.size();
        if (hasMask && mask[inMask] == u'*') {
            afterStar = ++inMask;
            starEnd = inName;
        } else if (hasMask && mask[inMask] == u'?') {
            ++inMask;
            inName = NextCharacter(name, inName);
        } else if (hasMask && mask[inMask] == name[inName]) {
            ++inMask;
            ++inName;
        } else if (afterStar >= 0) {
            inMask = afterStar;
            inName = starEnd = NextCharacter(name, starEnd);
        } else {
            return false;
        }
    }
    return std::all_of(mask.begin() + inMask, mask.end(), [](QChar rest) { return rest == u'*'; });
}

} // namespace Quillax
