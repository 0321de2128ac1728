#include "Platform/Files/VersionResource.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Format.h"

#include <QtEndian>

#include <algorithm>

namespace Quillax {

namespace {

void Expect(bool condition)
{
    if (!condition)
        throw Exception("The file has no readable version resource");
}

/// Every number is read through this, so no offset that a file states is trusted.
template <class T>
T NumberAt(QByteArrayView bytes, qsizetype offset)
{
    Expect(offset >= 0 && offset + qsizetype(sizeof(T)) <= bytes.size());
    return qFromLittleEndian<T>(bytes.data() + offset);
}

constexpr auto WordAt = NumberAt<std::uint16_t>;
constexpr auto LongAt = NumberAt<std::uint32_t>;

/// A PE file, read by the addresses that it has once it is loaded.
class TImage {
public:
    explicit TImage(const TPath& path) : FFile(path)
    {
        const QByteArray stub = ReadAt(0, 64);
        Expect(stub.startsWith("MZ"));
        const std::int64_t headerStart = LongAt(stub, 60);
        const QByteArray header = ReadAt(headerStart, HeaderSize);
        Expect(header.startsWith(QByteArrayView("PE\0\0", 4)));

        const QByteArray optional = ReadAt(headerStart + HeaderSize, WordAt(header, 20));
        const int directories = WordAt(optional, 0) == Magic64 ? 112 : 96;
        Expect(LongAt(optional, directories - 4) > ResourceDirectory);
        FResources = LongAt(optional, directories + 8 * ResourceDirectory);
        Expect(FResources != 0);
        FSections = ReadAt(headerStart + HeaderSize + optional.size(), WordAt(header, 6) * SectionSize);
    }

    /// The resource tree has three levels: type, name and language.
    QByteArray VersionData()
    {
        const std::uint32_t names = FindEntry(0, VersionType);
        const std::uint32_t languages = FindEntry(names, std::nullopt);
        const QByteArray leaf = Load(FResources + FindEntry(languages, std::nullopt), 8);
        return Load(LongAt(leaf, 0), std::min<std::uint32_t>(LongAt(leaf, 4), 0xFFFF));
    }

private:
    static constexpr int HeaderSize = 24;
    static constexpr int SectionSize = 40;
    static constexpr int Magic64 = 0x20B;
    static constexpr std::uint32_t ResourceDirectory = 2;
    static constexpr std::uint32_t VersionType = 16;

    QByteArray ReadAt(std::int64_t position, std::int64_t size)
    {
        FFile.SetPosition(position);
        const QByteArray bytes = FFile.ReadBytes(size);
        Expect(bytes.size() == size);
        return bytes;
    }

    QByteArray Load(std::int64_t address, std::int64_t size)
    {
        for (qsizetype section = 0;; section += SectionSize) {
            const std::int64_t offset = address - LongAt(FSections, section + 12);
            if (offset >= 0 && offset + size <= LongAt(FSections, section + 16))
                return ReadAt(LongAt(FSections, section + 20) + offset, size);
        }
    }

    /// Where the entry with the number, or else the first entry, of a resource folder leads.
    std::uint32_t FindEntry(std::uint32_t folder, std::optional<std::uint32_t> number)
    {
        const QByteArray header = Load(FResources + folder, 16);
        const QByteArray entries = Load(FResources + folder + 16, 8 * (WordAt(header, 12) + WordAt(header, 14)));
        for (qsizetype entry = 0;; entry += 8)
            if (!number || LongAt(entries, entry) == *number)
                return LongAt(entries, entry + 4) & 0x7FFFFFFF;
    }

    TFileStream FFile;
    std::int64_t FResources = 0;
    QByteArray FSections;
};

qsizetype Aligned(qsizetype offset)
{
    return (offset + 3) & ~qsizetype{3};
}

QByteArrayView From(QByteArrayView bytes, qsizetype offset)
{
    return bytes.sliced(std::min(offset, bytes.size()));
}

QString TerminatedText(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i + 2 <= bytes.size() && WordAt(bytes, i) != 0; i += 2)
        text += QChar(WordAt(bytes, i));
    return text;
}

/// A node of the resource: its length, the length of its value, a type, a key, the value and its children.
struct TBlock {
    static constexpr int HeaderSize = 6;

    explicit TBlock(QByteArrayView bytes)
        : Size(std::min<qsizetype>(WordAt(bytes, 0), bytes.size())), ValueSize(WordAt(bytes, 2)),
          Key(TerminatedText(From(bytes.first(Size), HeaderSize))),
          Body(From(bytes.first(Size), Aligned(HeaderSize + 2 * (Key.size() + 1))))
    {}

    std::vector<TBlock> Children() const
    {
        std::vector<TBlock> children;
        QByteArrayView rest = From(Body, Aligned(ValueSize));
        while (rest.size() >= HeaderSize && WordAt(rest, 0) >= HeaderSize)
            rest = From(rest, Aligned(children.emplace_back(rest).Size));
        return children;
    }

    std::optional<TBlock> Find(const QString& key, const QString& childKey) const
    {
        for (const TBlock& child : Children())
            if (SameText(child.Key, key))
                for (const TBlock& grandchild : child.Children())
                    if (SameText(grandchild.Key, childKey))
                        return grandchild;
        return std::nullopt;
    }

    qsizetype Size;
    qsizetype ValueSize;
    QString Key;
    QByteArrayView Body;
};

TVersionResource Interpret(const TBlock& root)
{
    constexpr int FixedInfoSize = 52;
    TVersionResource resource;
    if (std::min(root.ValueSize, root.Body.size()) >= FixedInfoSize)
        resource.Fixed = {LongAt(root.Body, 0), LongAt(root.Body, 8), LongAt(root.Body, 12)};

    const auto translation = root.Find("VarFileInfo", "Translation");
    if (!translation || translation->Body.size() < 4)
        return resource;
    const QString language = Format("%.4x%.4x", WordAt(translation->Body, 0), WordAt(translation->Body, 2));
    if (const auto table = root.Find("StringFileInfo", language))
        for (const TBlock& value : table->Children())
            resource.Values.emplace(value.Key, TerminatedText(value.Body));
    return resource;
}

} // namespace

QString TVersionResource::Value(const QString& name) const
{
    const auto found = Values.find(name);
    return found == Values.end() ? QString() : found->second;
}

std::optional<TVersionResource> ReadVersionResource(const TPath& path)
{
    try {
        Expect(StatusOf(path).Kind == TFileKind::File);
        const QByteArray data = TImage(path).VersionData();
        return Interpret(TBlock(data));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace Quillax
