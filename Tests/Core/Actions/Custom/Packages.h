#pragma once

// Packages for tests: `Define` builds one in memory, and `Load` takes it through a file into the service.

#include "Core/Actions/Custom/BaseUserAction.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Support/Run.h"

namespace Quillax::Test {

using enum TJQUserActionBaseType;
using enum TJQUserActionImplType;
using enum TJQUserActionPropertyType;

class TPackageTest : public testing::Test {
protected:
    using TScripts = std::vector<std::pair<QString, QString>>;

    TPackageTest()
    {
        UseCore();
        Service = TCoreCustomActions::Services();
        Service->SetPackageErrorCallback([this](auto, auto&, const QString& error) { Problems.append(error); });
    }
    ~TPackageTest() override
    {
        for (const QString& file : std::as_const(FLoadedFiles))
            Service->UnloadPackage(file);
        Service->Clear();
    }

    /// With the string property "Text", and those that an iterator needs.
    IJQUserActionDef& Define(TJQUserActionBaseType base, const TScripts& scripts = {},
                             TJQUserActionImplType kind = atScript, const QString& language = "JavaScript")
    {
        IJQUserActionDef& action = *Package->AddAction("Sample");
        action.SerializeAs = "sample." + action.ActionID.mid(1, 8);
        action.ScriptLanguage = language;
        action.SetActionImplType(kind);
        action.SetBaseType(base);
        action.CreateDefaultScripts();
        for (const auto& [name, text] : scripts)
            action.Scripts.Find(name)->SetScript(text);
        action.AddProperty("Text", ptString, false);
        if (base == IteratorAction) {
            action.AddProperty("Variable", ptString, false);
            action.AddProperty("FailIfNoIterations", ptBoolean, false);
        }
        return action;
    }

    /// Also serves to load a changed `Package` again.
    bool Load(const QString& name = "Sample.pkg")
    {
        const QString file = Folder / name;
        Package->SaveToFile(file, false);
        Service->UnloadPackage(file);
        FLoadedFiles.append(file);
        return Service->LoadPackages({}, false, false, file);
    }

    static TNode Use(const IJQUserActionDef& type, TProperties properties = {}, const NodeOrNodes auto&... children)
    {
        properties.insert(properties.begin(), {"ActionTypeID", type.ActionID});
        return Action(type.SerializeAs, std::move(properties), children...);
    }

    static QString& TextOf(const IHasPropertyStore& owner, const QString& property)
    {
        return owner.GetPropertyStore()->Find(property)->Text;
    }

    TScratchFolder Folder;
    TRef<IJQUserActionPackageDef> Package = TCustomActionPackageDef::NewActionPackageDef("Samples");
    TRef<IJQCustomActionServices> Service;
    QStringList Problems;

private:
    QStringList FLoadedFiles;
};

} // namespace Quillax::Test
