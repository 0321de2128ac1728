#include "Core/Project/Files/ProjectWriter.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/Files/Container.h"
#include "Core/Serialization/DSL/Writer.h"
#include "Core/Serialization/XML.h"
#include "Core/Serialization/ZQXML.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"

namespace Quillax {
namespace {

/// Has the whole file in memory before it touches the old one.
class TProjectWriterBase : public TObject, public IProjectWriter {
public:
    void WriteToFile(IJQProject& project, const QString& fileName, TEncoding encoding) override
    {
        WriteAllBytes(fileName, BytesOf(project, encoding), {.Sync = true});
    }

protected:
    QByteArray BytesOf(IJQProject& project, TEncoding encoding)
    {
        TMemoryStream stream;
        WriteToStream(project, stream, true, encoding);
        return stream.Bytes();
    }
};

class TDSLProjectWriter : public TProjectWriterBase {
public:
    void WriteToStream(IJQProject& project, TStream& stream, bool, TEncoding encoding) override
    {
        TDSLWriterFactory::CreateWriter().WriteProject(project, stream, encoding);
    }
};

class TCompressedProjectWriter : public TDSLProjectWriter {
public:
    void WriteToFile(IJQProject& project, const QString& fileName, TEncoding encoding) override
    {
        ZipProject(fileName, BytesOf(project, encoding), !project.GetEditPassword().isEmpty());
    }
};

template <class TWriter>
class TDocumentProjectWriter : public TProjectWriterBase {
public:
    void WriteToStream(IJQProject& project, TStream& stream, bool prettyFormat, TEncoding) override
    {
        TWriter writer;
        writer.SetPrettyFormat(prettyFormat);
        stream.SetPosition(0);
        if (!writer.WriteRootObject(&As<ISerializable>(project)) || !writer.SaveToStream(stream))
            throw Exception(writer.GetErrorString());
    }
};

using TZQXMLProjectWriter = TDocumentProjectWriter<TZQXMLWriter>;

class TXMLProjectWriter : public TDocumentProjectWriter<TXMLWriter> {
public:
    void WriteToFile(IJQProject& project, const QString& fileName, TEncoding encoding) override
    {
        const bool hasExtension = SameText(ExtractFileExt(fileName), u".ovx5");
        TProjectWriterBase::WriteToFile(project, hasExtension ? fileName : ChangeFileExt(fileName, ".ovx5"), encoding);
    }
};

} // namespace

TEncoding GetDefaultFileEncoding()
{
    return SameText(FileEncoding, u"UTF-8") ? TEncoding::Utf8 : TEncoding::Utf16LE;
}

TRef<IProjectWriter> TProjectWriterFactory::CreateWriter(const QString& fileName)
{
    const QString extension = LowerCase(ExtractFileExt(fileName));
    if (extension == u".ovz5")
        return Create<TCompressedProjectWriter>();
    if (extension == u".ovx5")
        return Create<TXMLProjectWriter>();
    if (extension == u".zqxml")
        return Create<TZQXMLProjectWriter>();
    return Create<TDSLProjectWriter>();
}

} // namespace Quillax
