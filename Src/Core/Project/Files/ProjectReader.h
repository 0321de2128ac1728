#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"

namespace Quillax {

class TStream;

constexpr TProjectFileVersion cCurrentProjectFileVersion = TProjectFileVersion::ov5;

QUILLAX_ENUM(TProjectFileType, dsl, xml, zqxml);

/// What a file's extension says of its content.
struct TProjectFileKind {
    TProjectFileVersion Version = TProjectFileVersion::ov1;
    bool Zipped = false;
    /// Told only for the current version.
    TProjectFileType FileType = TProjectFileType::dsl;
};

/// `extension` is in lower case and has its dot. One that names no version means the first.
TProjectFileKind GetProjectVersion(const QString& extension);

/// Reads one format. A load gives a project or raises.
class IProjectReader : public virtual IInterface {
public:
    virtual TProjectFileVersion GetProjectVersion() const = 0;
    /// Whether what is read has been upgraded, and should be saved in the current format.
    bool GetIsModified() const { return GetProjectVersion() < cCurrentProjectFileVersion; }

    virtual TRef<IJQProject> LoadFromFile(const QString& fileName) = 0;
    /// A stream is never zipped. The text format is read from the stream's position, the others from its start.
    virtual TRef<IJQProject> LoadFromStream(TStream& stream) = 0;
};

struct TProjectReaderFactory {
    /// Chooses by the extension alone. Raises for one of the current version that is none of its three.
    static TRef<IProjectReader> CreateReader(const QString& fileName);
};

} // namespace Quillax
