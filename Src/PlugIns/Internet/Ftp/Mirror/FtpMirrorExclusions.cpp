// Which local and remote entries a mirror passes over: the extensions to include, and the exclusions by name, mask
// or regular expression, all matched against the path below the mirror's root.

#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"
#include "Platform/Text/ControlEscape.h"

#include <QRegularExpression>

namespace Quillax {

namespace {

QString WithBars(QString text)
{
    return text.replace('\\', '|').replace('/', '|');
}

/// In a regular expression only "/" and a doubled backslash stand for the separator; every other escape keeps its
/// meaning.
QString RegExWithBars(const QString& value)
{
    QString pattern;
    for (qsizetype index = 0; index < value.size(); ++index) {
        if (value[index] == '/') {
            pattern += "\\|";
        } else if (value[index] == '\\' && index + 1 < value.size()) {
            pattern += value.mid(index, 2) == "\\\\" ? QString("\\|") : value.mid(index, 2);
            ++index;
        } else {
            pattern += value[index];
        }
    }
    return pattern;
}

bool MaskMatches(const QString& text, const QString& mask)
{
    // "*.*" also takes names without an extension.
    const auto matches = [&text](const QString& wildcard) {
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                            QRegularExpression::CaseInsensitiveOption);
        return expression.match(text).hasMatch();
    };
    return matches(mask) || (mask.endsWith(".*") && matches(mask.chopped(2)));
}

} // namespace

bool TFTPMirrorAction::ExcludeItem(const QString& root, const QString& directory, const QStringList& extensions,
                                   const QStringList& exclusions, const QString& name, bool isFolder)
{
    QString relative = directory;
    if (!relative.endsWith('\\') && !relative.endsWith('/'))
        relative += '/';
    relative += name;
    // The root goes only as a whole leading part, so that "/data" never cuts into "/database".
    const QString base = root.endsWith('/') || root.endsWith('\\') ? root.chopped(1) : root;
    if (!base.isEmpty() && relative.startsWith(base) &&
        (relative.size() == base.size() || relative[base.size()] == '/' || relative[base.size()] == '\\'))
        relative.remove(0, base.size());
    if (!relative.startsWith('\\') && !relative.startsWith('/'))
        relative.prepend('\\');
    relative = WithBars(relative);
    // Folders are never held to the extensions, or a recursive mirror would not descend.
    if (UseFileSpec && !isFolder) {
        const qsizetype dot = name.lastIndexOf('.');
        const QString extension = dot < 0 ? QString() : name.mid(dot);
        if (!extensions.contains(extension, Qt::CaseInsensitive))
            return true;
    }
    for (const QString& line : exclusions) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || equals + 1 >= line.size())
            continue;
        const QString kind = line.left(equals), raw = line.mid(equals + 1);
        bool excluded = false;
        if (kind == "File Name") {
            const QString bare = name.endsWith('\\') ? name.chopped(1) : name;
            excluded = bare.toLower().localeAwareCompare(WithBars(raw).toLower()) == 0;
        } else if (kind == "File Mask") {
            excluded = MaskMatches(relative, WithBars(raw));
        } else if (kind == "RegEx") {
            const QRegularExpression expression(RegExWithBars(raw), QRegularExpression::CaseInsensitiveOption);
            if (!expression.isValid())
                throw EFtpError("Invalid regular expression in the exclusions: " + raw);
            excluded = expression.match(relative).hasMatch();
        }
        if (excluded) {
            if (LogExcludedFiles)
                LogInfo("Excluded: " + ShownEscaped(name));
            return true;
        }
    }
    return false;
}

} // namespace Quillax
