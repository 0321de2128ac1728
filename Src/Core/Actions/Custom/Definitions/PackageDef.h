#pragma once

#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Core/Actions/Custom/Definitions/OptionsDef.h"
#include "Core/Actions/Custom/Definitions/PropertySetDef.h"
#include "Platform/Time/DateTime.h"

#include <map>

namespace Quillax {

class TStream;

/// An action package in memory. Its file is XML (see Docs/ActionPackages.md), enciphered when the name ends in ".pkgx".
class TJQUserActionPackageDef : public TObject {
public:
    QString Name;
    QString Description;
    QString Author;
    QString Copyright;
    QString AssociatedBPL; ///< A library package that has to be loaded with this one.
    QString FileName;
    int PackageVersion = 80; ///< Of the format: the one that is written, and the highest that is read.
    bool Modified = false;   ///< For an editor's own use.

    TNamedList<IJQUserActionDef, &IJQUserActionDef::ActionName> Actions;
    TNamedList<TJQUserPropertySetDef, &TJQUserPropertySetDef::TypeName> PropertySets;
    TNamedList<IJQUserPropPageWithScriptDef> SharedPages;
    const TRef<IJQUserOptionsDef> Options = Create<TJQUserOptionsDef>();

    /// See `TNamedList::Add`.
    TRef<IJQUserActionDef> AddAction(const QString& name);
    TRef<TJQUserPropertySetDef> AddPropertySet(const QString& typeName);
    TRef<IJQUserPropPageWithScriptDef> AddSharedPage(const QString& name);
    /// Unlike the lists' own `Remove` and `Delete`, these raise when there is no such item.
    void RemoveAction(const TRef<IJQUserActionDef>& action) { DeleteAction(Actions.IndexOf(action)); }
    void DeleteAction(int index);
    void DeletePropertySet(int index);
    void RemoveSharedPage(const TRef<IJQUserPropPageWithScriptDef>& page);
    TRef<IJQUserActionDef> FindActionByID(const QString& id) const;
    TRef<TJQUserPropertySetDef> FindPropertySetByID(const QString& id) const;

    /// What all the scripts of a language can use. An empty text removes it.
    QString GetCommonScript(const QString& language) const;
    void SetCommonScript(const QString& language, const QString& text);
    int GetCommonScriptCount() const { return int(FCommonScripts.size()); }

    /// Adds a line for each problem. Scripts are compiled, never run.
    void Validate(QStringList& messages);
    bool IsValid();

    /// A load fills a new package, which is to be dropped when it fails. A file that is no package gives false and
    /// `error`; a bad item in a package raises.
    bool LoadFromFile(const QString& fileName, QString& error);
    bool LoadFromXMLFile(const QString& fileName, QString& error, bool checkVersion, bool includeDisabled);
    /// Only these two compare the password.
    bool LoadFromStream(TStream& stream, const QString& password, QString& error);
    bool LoadFromStreamWithFileName(const QString& fileName, TStream& stream, const QString& password, QString& error);
    TDateTime GetLastLoaded() const { return FLastLoaded; }
    bool GetIsEncrypted() const;

    /// Both write plain XML, and raise the versions of the actions that ask for it. Failures raise.
    void SaveToFile(const QString& fileName, bool newIDs);
    void SaveToStream(TStream& stream, const QString& password);

private:
    struct TLoadOptions;

    bool Load(const std::function<TXmlDocument()>& parse, const TLoadOptions& options, QString& error);
    void ReadContent(const TXmlNode& root, bool includeDisabled);
    void ReadCommonScripts(const TXmlNode& root);
    TXmlDocument Write(bool newIDs);

    std::map<QString, QString> FCommonScripts; ///< By language, in lower case.
    TDateTime FLastLoaded;
};

using IJQUserActionPackageDef = TJQUserActionPackageDef;

struct TCustomActionPackageDef {
    static TRef<IJQUserActionPackageDef> NewActionPackageDef(const QString& name);
};

/// Writes the enciphered form. A failure raises, and leaves an older file as it was.
void ExportActionPackage(IJQUserActionPackageDef& package, const QString& password, const QString& fileName);

} // namespace Quillax
