/*
 * Decodes bytes of a numbered code page through iconv, with UTF-8 as the step before QString. The
 * constructor turns the number into a converter name and opens it. Decode feeds that one
 * converter, whose state outlasts a call, and resets it at the end.
 */
#include "Platform/Text/CodePage.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"

#include <cerrno>
#include <iconv.h>

namespace Quillax {
namespace {

QString ConverterName(int codePage)
{
    constexpr int IsoBase = 28590;
    constexpr std::pair<int, const char*> Named[] = {{10000, "MACINTOSH"}, {20866, "KOI8-R"}, {21866, "KOI8-U"},
                                                     {51932, "EUC-JP"},    {51949, "EUC-KR"}, {54936, "GB18030"}};
    for (const auto& [number, name] : Named)
        if (number == codePage)
            return name;
    // 28591 gives ISO-8859-1 and 28605 gives ISO-8859-15, while 28590 itself falls through to
    // CP28590.
    if (codePage > IsoBase && codePage <= IsoBase + 16)
        return Format("ISO-8859-%d", codePage - IsoBase);
    return Format("CP%d", codePage);
}

} // namespace

TCodePage::TCodePage(int number)
{
    const iconv_t converter = iconv_open("UTF-8", ConverterName(number).toLatin1().constData());
    if (converter == iconv_t(-1))
        throw EConvertError(Format("Invalid code page: %d", number));
    FConverter.reset(converter, iconv_close);
}

QString TCodePage::Decode(QByteArrayView bytes)
{
    QByteArray decoded;
    // Answers the `errno` value at which the converter stopped.
    const auto convert = [&](char** input, std::size_t* left) {
        char block[4096];
        char* end = block;
        std::size_t room = sizeof block;
        // The error is taken before the append, which may allocate and change errno.
        const int error = iconv(FConverter.get(), input, left, &end, &room) == std::size_t(-1) ? errno : 0;
        decoded.append(block, end - block);
        return error;
    };

    char* input = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        // E2BIG only means that the block is full: iconv has moved input and left on, so the next
        // round continues there. Any other error gives up one byte and tries again from the next.
        if (const int error = convert(&input, &left); error != 0 && error != E2BIG) {
            decoded.append("\uFFFD");
            ++input;
            --left;
        }
    }
    // Some converters hold a letter back, in case an accent follows.
    convert(nullptr, nullptr);
    return QString::fromUtf8(decoded);
}

} // namespace Quillax
