#include "PlugIns/CDBurner2/Backend/Hybrid/Tree.h"

#include "PlugIns/CDBurner2/Backend/FreeNames.h"
#include "PlugIns/CDBurner2/Backend/NameForms.h"

namespace Quillax::Hybrid {

namespace {

constexpr int IsoNameLength = 30;    // ISO 9660 level 2 allows 31 with the version
constexpr int JolietNameLength = 64; // characters

QByteArray IsoCharacters(const QString& name)
{
    QByteArray text;
    for (const QChar c : name.toUpper()) {
        const char16_t code = c.unicode();
        const bool allowed = (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9') || code == u'_';
        text.append(allowed ? char(code) : '_');
    }
    return text;
}

/// "NAME.EXT" within the length; folders keep no extension.
QByteArray IsoBaseName(const TNode& node)
{
    const qsizetype dot = node.IsFolder ? -1 : node.Name.lastIndexOf(u'.');
    QByteArray stem = IsoCharacters(dot > 0 ? node.Name.left(dot) : node.Name);
    QByteArray extension = dot > 0 ? IsoCharacters(node.Name.mid(dot + 1)) : QByteArray();
    extension.truncate(IsoNameLength - 2);
    stem.truncate(IsoNameLength - 1 - extension.size());
    if (stem.isEmpty())
        stem = "_";
    return extension.isEmpty() ? stem : stem + '.' + extension;
}

/// A file's name cut for Joliet keeps its extension, as the UDF tree beside it keeps the whole name.
QString JolietBaseName(const TNode& node)
{
    QString text;
    for (const QChar c : node.Name)
        text.append(QStringView(u"*/:;?\\").contains(c) || c.unicode() < 0x20 || c.isSurrogate() ? u'_' : c);
    return node.IsFolder ? text.left(JolietNameLength) : CutKeepingExtension(text, JolietNameLength);
}

/// The base name where it is free, else the first numbered form of it that is.
template <class TText>
TText TakeFreeName(TFreeNames<TText>& names, const TText& base, int limit, const char* mark)
{
    const TText name =
        names.FirstFree(base, [&](const TText& text, int number) { return Numbered(text, limit, mark, number); });
    names.Take(name);
    return name;
}

} // namespace

QByteArray IsoVolumeName(const QString& name)
{
    return IsoCharacters(name).left(32);
}

std::uint32_t BlocksFor(std::int64_t bytes)
{
    return std::uint32_t((bytes + BlockSize - 1) / BlockSize);
}

void NameChildren(std::vector<TNode>& nodes, int folder)
{
    TFreeNames<QByteArray> isoNames;
    TFreeNames<QString> jolietNames;
    for (const int child : nodes[std::size_t(folder)].Children) {
        TNode& node = nodes[std::size_t(child)];
        node.IsoName = TakeFreeName(isoNames, IsoBaseName(node), IsoNameLength, "_");
        node.JolietName = TakeFreeName(jolietNames, JolietBaseName(node), JolietNameLength, "~");
    }
}

} // namespace Quillax::Hybrid
