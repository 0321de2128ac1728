#include "Core/Project/Files/ProjectReader.h"

#include "Core/Interfaces/Project.h"
#include "Core/Project/Files/Container.h"
#include "Core/Project/Files/Upgrade.h"
#include "Core/Serialization/DSL/Reader.h"
#include "Core/Serialization/XML.h"
#include "Core/Serialization/ZQXML.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"

namespace Quillax {
namespace {

using enum TProjectFileVersion;

void LoadDocument(TXMLReaderBase& reader, TStream& stream)
{
    if (!reader.LoadFromStream(stream))
        throw Exception("Invalid project file: " + reader.GetErrorString());
}

TRef<IJQProject> AsProject(const TRef<ISerializable>& object)
{
    if (!object)
        throw Exception("Invalid project file: it holds no project");
    if (const TRef<IJQProject> project = Supports<IJQProject>(object))
        return project;
    RaiseNotAProject(*object);
}

class TProjectReaderBase : public TObject, public IProjectReader {
public:
    explicit TProjectReaderBase(const TProjectFileKind& kind) : FKind(kind) {}

    TProjectFileVersion GetProjectVersion() const override { return FKind.Version; }

    TRef<IJQProject> LoadFromFile(const QString& fileName) override
    {
        TMemoryStream stream(FKind.Zipped ? UnzipProject(fileName, FKind.Version) : ReadAllBytes(fileName, "project"));
        return LoadFromStream(stream);
    }

private:
    TProjectFileKind FKind;
};

class TDSLProjectReader : public TProjectReaderBase {
public:
    using TProjectReaderBase::TProjectReaderBase;

    TRef<IJQProject> LoadFromStream(TStream& stream) override
    {
        return TDSLReaderFactory::CreateReader().ReadProject(stream);
    }
};

class TXMLProjectReader : public TProjectReaderBase {
public:
    using TProjectReaderBase::TProjectReaderBase;

    TRef<IJQProject> LoadFromStream(TStream& stream) override
    {
        TXMLReader reader;
        LoadDocument(reader, stream);
        return AsProject(reader.Deserialize(nullptr));
    }
};

/// Reads versions 1 to 4, and exports.
class TZQXMLProjectReader : public TProjectReaderBase {
public:
    using TProjectReaderBase::TProjectReaderBase;

    TRef<IJQProject> LoadFromStream(TStream& stream) override
    {
        TZQXMLReader reader;
        LoadDocument(reader, stream);
        if (IsCurrentExport(reader.GetXMLDocument(), GetProjectVersion()))
            return AsProject(reader.ReadRootObject(nullptr, nullptr));
        UpgradeDocument(reader.GetXMLDocument(), GetProjectVersion());
        const TRef<IJQProject> project = AsProject(reader.ReadRootObject(nullptr, nullptr));
        UpgradeActionLists(*project);
        return project;
    }
};

} // namespace

TProjectFileKind GetProjectVersion(const QString& extension)
{
    if (extension == u".ovpz")
        return {ov1, true};
    TProjectFileKind kind{ov1, extension.mid(3, 1) == u"z"};
    const int digit = extension.size() > 4 && IsDigit(extension[4]) ? extension[4].digitValue() : 0;
    if (digit != 0)
        kind.Version = digit >= 2 && digit <= 4 ? TProjectFileVersion(digit) : ov5;
    if (SameText(extension, u".ovx5"))
        kind.FileType = TProjectFileType::xml;
    return kind;
}

TRef<IProjectReader> TProjectReaderFactory::CreateReader(const QString& fileName)
{
    const QString extension = LowerCase(ExtractFileExt(fileName));
    const TProjectFileKind kind = GetProjectVersion(extension);
    if (kind.Version < cCurrentProjectFileVersion)
        return Create<TZQXMLProjectReader>(kind);
    if (extension == u".ovp5" || extension == u".ovz5")
        return Create<TDSLProjectReader>(kind);
    if (extension == u".ovx5")
        return Create<TXMLProjectReader>(kind);
    throw Exception("Invalid project file format");
}

} // namespace Quillax
