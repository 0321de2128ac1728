#include "PlugIns/Internet/Mail/VariableReferences.h"

namespace Quillax {

QString RenamedReferences(QString text, const QStringList& renames)
{
    for (const QString& rename : renames) {
        const qsizetype equals = rename.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString from = rename.left(equals);
        const QString to = rename.mid(equals + 1);
        text.replace('%' + from + '%', '%' + to + '%', Qt::CaseInsensitive);
        text.replace("$(" + from + ')', "$(" + to + ')', Qt::CaseInsensitive);
    }
    return text;
}

void RemoveReferenced(QStringList& candidates, const QString& text)
{
    candidates.removeIf([&](const QString& name) {
        return text.contains('%' + name + '%', Qt::CaseInsensitive) ||
               text.contains("$(" + name + ')', Qt::CaseInsensitive);
    });
}

} // namespace Quillax
