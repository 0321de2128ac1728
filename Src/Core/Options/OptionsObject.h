#pragma once

// A group of settings is its identity, its members and its description:
//
//     class TZipOptions : public TJQOptionsObject {
//         QUILLAX_CLASS(TZipOptions, TJQOptionsObject);
//     public:
//         TZipOptions() : TJQOptionsObject({.Category = "Archivers", .Name = "Zip", .Key = "Zip"}) {}
//         int Level = 6;
//         QString Password;
//     };
//
//     void TZipOptions::Describe(TClassBuilder<Self>& type)
//     {
//         type.Property("Level", &Self::Level).StoredAs("CompressionLevel");
//         type.Property("Password", &Self::Password).Secret();
//     }
//
// Each stored property is one value of the section: enumerations as numbers, sets by name, secrets encrypted. A missing
// value is sought under its older names, and then is the declared `Default`, else what a new object has.

#include "Core/Options/OptionsStore.h"
#include "Platform/Reflection/ClassBuilder.h"

namespace Quillax {

struct TOptionsIdentity {
    QString Category;
    QString Name;
    QString Key; ///< The section in the file.
    TJQOptionType Type = TJQOptionType::ktMachine;
    QString OldKey = {}; ///< The section that an older version used.
    QString SearchKeyWords = {};
};

class TJQOptionsObject : public TObject {
    QUILLAX_CLASS(TJQOptionsObject, TObject);

public:
    void AfterConstruction() override;

    const QString& GetOptionsCategory() const { return FIdentity.Category; }
    const QString& GetOptionsName() const { return FIdentity.Name; }
    const QString& GetOptionKey() const { return FIdentity.Key; }
    const QString& GetOldVersionOptionKey() const { return FIdentity.OldKey; }
    const QString& GetSearchKeyWords() const { return FIdentity.SearchKeyWords; }
    TJQOptionType GetOptionType() const { return FIdentity.Type; }
    /// The names that scripts find it by, each between two "|".
    virtual QString GetScriptOptionsName() const { return '|' + GetOptionsName() + '|'; }

    /// Whether it was loaded from its old key.
    bool WasUpgraded = false;
    /// Whether it was marked, or a property differs from what was last loaded or saved.
    virtual bool IsModified() const;
    void SetModified(bool modified);

    /// The store's key is set. An override, for what is no plain property, calls these first.
    virtual void LoadOptions(IJQOptionsReader& reader);
    virtual void SaveOptions(IJQOptionsWriter& writer);

    /// With Blowfish and its built-in password.
    static QString EncryptString(const QString& value);
    static QString DecryptString(const QString& value);

protected:
    explicit TJQOptionsObject(TOptionsIdentity identity) : FIdentity(std::move(identity)) {}
    /// For options whose identity comes from a definition.
    TOptionsIdentity& Identity() { return FIdentity; }

private:
    /// The texts of the descendants' writable properties, in the order of the description.
    QStringList Snapshot() const;

    TOptionsIdentity FIdentity;
    bool FMarkedModified = false;
    QStringList FInitialValues;
    QStringList FSettledValues;
};

using IJQOptionsObject = TJQOptionsObject;

/// The options that an action package defines, which learn what they are right after they are made.
class ICustomOptionsObjectConfigure : public virtual IInterface {
public:
    virtual void SetOptionTypeID(const QString& id) = 0;
    virtual void SetOptionType(TJQOptionType type) = 0;
};

} // namespace Quillax
