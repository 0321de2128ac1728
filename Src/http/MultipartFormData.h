#pragma once

#include "Platform/Base/Object.h"

namespace Quillax {

class TStream;

/// Writes one "multipart/form-data" body, its parts in the order in which they are added.
class TMultipartFormData : public TObject {
public:
    TMultipartFormData();
    ~TMultipartFormData() override;

    const QString& GetBoundary() const { return FBoundary; }
    QString GetContentType() const { return "multipart/form-data; boundary=" + FBoundary; }

    void AddField(const QString& name, const QString& value);
    /// An empty content type is looked up by the file's name. Raises `EArgumentException` when there is no such file.
    void AddFile(const QString& fieldName, const QString& filePath, const QString& contentType = {});
    /// Takes the stream's bytes from its start.
    void AddStream(const QString& fieldName, TStream& stream, const QString& fileName, const QString& contentType = {});

    /// The finished body, at position 0. Nothing can be added afterwards.
    std::unique_ptr<TStream> Generate();

private:
    void BeginPart(const QString& fieldName, const QString& fileName = {});
    void WriteLine(const QString& line = {});

    std::unique_ptr<TStream> FDataStream;
    const QString FBoundary;
};

using IMultipartFormDataGenerator = TMultipartFormData;

class TMultipartFormDataFactory {
public:
    static TRef<IMultipartFormDataGenerator> Create() { return Quillax::Create<TMultipartFormData>(); }
};

} // namespace Quillax
