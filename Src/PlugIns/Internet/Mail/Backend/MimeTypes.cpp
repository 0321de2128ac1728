#include "PlugIns/Internet/Mail/Backend/MimeTypes.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"

#include <QHash>
#include <QRegularExpression>

namespace Quillax {

namespace {

constexpr char TypesFile[] = "/etc/mime.types";

/// Extension in lower case, without its dot, to type. The first line that names an extension wins.
QHash<QString, QString> ReadTypes()
{
    QHash<QString, QString> types;
    if (!FileExists(TypesFile))
        return types;
    for (const QByteArray& line : ReadAllBytes(TypesFile).split('\n')) {
        const QString text = QString::fromUtf8(line).section('#', 0, 0);
        const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < words.size(); ++i)
            if (const QString extension = words[i].toLower(); !types.contains(extension))
                types.insert(extension, words[0].toLower());
    }
    return types;
}

} // namespace

QString MimeTypeOfFile(const QString& fileName)
{
    static const QHash<QString, QString> types = ReadTypes();
    const QString extension = ExtractFileExt(fileName).mid(1).toLower();
    return types.value(extension, "application/octet-stream");
}

} // namespace Quillax
