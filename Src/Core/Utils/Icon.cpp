#include "Core/Utils/Icon.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Text.h"

#include <QtEndian>

namespace Quillax {

std::optional<TIcon> TIcon::FromBytes(const QByteArray& bytes)
{
    constexpr int HeaderSize = 26;
    if (bytes.size() < HeaderSize)
        return {};
    const char* const header = bytes.constData();
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return TIcon{bytes, qFromBigEndian<qint32>(header + 16), qFromBigEndian<qint32>(header + 20)};
    if (bytes.startsWith("BM")) {
        const std::int64_t height = qFromLittleEndian<qint32>(header + 22); // Negative when stored top row first.
        return TIcon{bytes, qFromLittleEndian<qint32>(header + 18), int(std::abs(height))};
    }
    return {};
}

std::optional<TIcon> TIcon::FromResource(const QString& package, const QString& name)
{
    const QString folder = package.isEmpty() ? u"Core"_s : ChangeFileExt(ExtractFileName(package), {});
    for (const char* extension : {".png", ".bmp"}) {
        try {
            const QString path = ProgramFolder() + "/Icons/" + folder + '/' + UpperCase(name) + extension;
            if (auto icon = FromBytes(ReadAllBytes(path)))
                return icon;
        } catch (const std::exception&) {
            // A type does without its picture.
        }
    }
    return {};
}

} // namespace Quillax
