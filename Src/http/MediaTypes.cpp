#include "http/MediaTypes.h"

#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <QHash>

namespace Quillax {
namespace {

using TMediaTypes = QHash<QString, QString>;

/// For what the machine's list lacks, in that list's format.
constexpr char BuiltInTypes[] = R"(
application/msword doc
application/pdf pdf
application/x-compressed tgz
application/x-java-class class
application/x-msexcel xls
application/x-mspowerpoint ppt
application/x-tar tar
audio/mpeg mpg
audio/x-wav wav
image/gif gif
image/pjpeg jfi jpg
image/png png
image/x-icon ico
image/x-tiff tif
image/x-windows-bmp bmp
multipart/x-zip zip
text/css css
text/html htm
text/plain log txt
text/richtext rtf
text/xml xml
video/quicktime mov
video/x-mpeg mp3
video/x-msvideo avi
x-music/x-midi mid
)";

/// Each line is a type and its extensions. A later line wins.
void AddTypes(TMediaTypes& types, const QString& list)
{
    for (const QString& line : SplitLines(list)) {
        const QStringList words = line.section(u'#', 0, 0).simplified().split(u' ');
        for (const QString& extension : words.mid(1))
            types.insert(u'.' + LowerCase(extension), words[0]);
    }
}

TMediaTypes LoadTypes()
{
    TMediaTypes types;
    AddTypes(types, BuiltInTypes);
    try {
        AddTypes(types, FromUtf8(ReadAllBytes("/etc/mime.types")));
    } catch (const EOSError&) {
        // A slim machine has no list, and makes do with the built-in one.
    }
    return types;
}

} // namespace

QString MediaTypeOf(const QString& fileName)
{
    static const TMediaTypes types = LoadTypes();
    return types.value(LowerCase(ExtractFileExt(fileName)), "application/octet-stream");
}

} // namespace Quillax
