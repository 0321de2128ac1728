#pragma once

// Where the outside tools that the test, build, documentation, analysis and obfuscation actions start lie, for the
// whole machine. An empty location means none is set; some are found in the key store when they are empty.

#include "Core/Options/OptionsObject.h"

namespace Quillax {

class TJQNUnitOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQNUnitOptions, TJQOptionsObject);

public:
    TJQNUnitOptions() : TJQOptionsObject({.Category = "Unit Testing", .Name = "NUnit", .Key = "NUnit"}) {}

    QString NUnitLocation;
    QString NUnit30Location;

    /// The stored 2.6 console, else the one beside the GUI runner that the key store names.
    QString GetNUnitLocation() const;
    const QString& GetNUnit30Location() const { return NUnit30Location; }
};

class TJQNAntOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQNAntOptions, TJQOptionsObject);

public:
    TJQNAntOptions() : TJQOptionsObject({.Category = "Build Tools", .Name = "NAnt", .Key = "NAnt"}) {}

    QString NAntLocation;
};

QUILLAX_ENUM(TNDocVersion, NDoc12, NDoc13);

class TJQNDocOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQNDocOptions, TJQOptionsObject);

public:
    TJQNDocOptions() : TJQOptionsObject({.Category = "Help Compilers", .Name = "NDoc", .Key = "NDoc"}) {}

    TNDocVersion DefaultNDocVer = TNDocVersion::NDoc12;
    QString NDocLocation;
    QString NDoc13Location;
};

class TJQFxCopOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQFxCopOptions, TJQOptionsObject);

public:
    TJQFxCopOptions() : TJQOptionsObject({.Category = ".Net Tools", .Name = "FxCop", .Key = "FxCop"}) {}

    /// The stored FxCopCmd, else the one that an installation or Visual Studio names; a found one is kept.
    QString GetFxCopExe();
    void SetFxCopExe(const QString& path) { FFxCopExe = path; }
    /// "$(FxCopDir)", in any case, replaced by FxCopCmd's folder with its separator.
    QString ReplaceFxCopDir(const QString& text);

private:
    QString FFxCopExe;
};

class TJQDotfuscatorOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQDotfuscatorOptions, TJQOptionsObject);

public:
    TJQDotfuscatorOptions() : TJQOptionsObject({.Category = ".Net Tools", .Name = "Dotfuscator", .Key = "Dotfuscator"})
    {}

    QString DotfuscatorExe;

    /// An empty location is sought in the key store.
    void LoadOptions(IJQOptionsReader& reader) override;
};

class TJQDemeanorOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQDemeanorOptions, TJQOptionsObject);

public:
    TJQDemeanorOptions() : TJQOptionsObject({.Category = ".Net Tools", .Name = "Demeanor", .Key = "Demeanor"}) {}

    QString DemeanorExe;

    void LoadOptions(IJQOptionsReader& reader) override;
};

QUILLAX_ENUM(TXenoCodeVersion, XenoCode2004, XenoCode2005, XenoCode2006, XenoCode2007, XenoCode2008);

class TJQXenoCodeOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQXenoCodeOptions, TJQOptionsObject);

public:
    TJQXenoCodeOptions() : TJQOptionsObject({.Category = ".Net Tools", .Name = "XenoCode", .Key = "XenoCode"}) {}

    /// Each getter seeks an empty location in the key store and keeps what it finds.
    QString GetXenoCodeExe(TXenoCodeVersion version);
    void SetXenoCodeExe(TXenoCodeVersion version, const QString& path) { FLocations[int(version)] = path; }
    /// The stored version, or, when none was stored, that of the newest tool that is installed.
    TXenoCodeVersion GetXenoCodeVersion();
    void SetXenoCodeVersion(TXenoCodeVersion version);

    void LoadOptions(IJQOptionsReader& reader) override;
    void SaveOptions(IJQOptionsWriter& writer) override;

private:
    QString FLocations[5];
    TXenoCodeVersion FVersion = TXenoCodeVersion::XenoCode2007;
    bool FDefaultVersionNotSet = false;
};

/// Registers the seven under the pictures of their tools.
void RegisterToolOptions();

/// Each is null while its object is not registered.
TRef<TJQNUnitOptions> NUnitOptions();
TRef<TJQNAntOptions> NAntOptions();
TRef<TJQNDocOptions> NDocOptions();
TRef<TJQFxCopOptions> FxCopOptions();
TRef<TJQDotfuscatorOptions> DotfuscatorOptions();
TRef<TJQDemeanorOptions> DemeanorOptions();
TRef<TJQXenoCodeOptions> XenoCodeOptions();

} // namespace Quillax
