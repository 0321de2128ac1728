#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/Project.h"
#include "Support/Test.h"

#include <map>

namespace Quillax::Test {

QUILLAX_ENUM(TShade, Red, Green, Blue);

/// An object with every kind of stored property, and the custom properties "Colour" and "Count".
class TSpecimen : public TSerializableObject, public ICustomPropertyObject {
    QUILLAX_CLASS(TSpecimen, TSerializableObject);

public:
    bool HasProperty(const QString& name) const override { return Custom.contains(name); }
    void UpdateProperty(const QString& name, const QString& value) override { Custom[name] = value; }
    void WriteProperties(const ICustomPropertyWriter& write) override;

    QString Text;
    bool Flag = true;
    int Number = 0;
    QChar Letter = u'a';
    TShade Shade = TShade::Red;
    TSet<TShade> Shades;
    double Ratio = 0;
    TScriptProperty Script;
    TStrings Lines;
    TVariant Anything;
    QString Password;
    QString Token;
    std::map<QString, QString, TNameLess> Custom{{"Colour", ""}, {"Count", ""}};
};

/// An action that stores any one object, which is how objects of every class get into a project.
class THolderAction : public TJQAction {
    QUILLAX_CLASS(THolderAction, TJQAction);

public:
    /// Unlike other actions, it takes a child action for its one object too.
    void AddChildObject(const TRef<ISerializable>& child) override { Held = child; }

    TRef<ISerializable> Held;
};

/// Starts the core and registers the two classes above.
class TFormatTest : public testing::Test {
protected:
    TFormatTest();

    /// A project with fixed IDs, whose one action holds the object.
    static TRef<TJQProject> ProjectWith(const TRef<ISerializable>& object);
    static TRef<ISerializable> HeldBy(const TRef<IJQProject>& project);
    static TRef<TSpecimen> SpecimenOf(const TRef<IJQProject>& project) { return Supports<TSpecimen>(HeldBy(project)); }

    /// These work on files of `Folder`, in the format that the name says.
    void Save(IJQProject& project, const QString& name) const;
    TRef<IJQProject> Load(const QString& name) const;
    /// Writes the text as UTF-8 first.
    TRef<IJQProject> Load(const QString& name, const QString& text) const;
    QString TextOf(const QString& name) const;
    /// Loads a text project whose specimen has these members.
    TRef<TSpecimen> ReadSpecimen(const QString& members, const QString& projectMembers = {}) const;

    TScratchFolder Folder;
};

inline const QString ProjectFileNames[] = {"p.ovp5", "p.ovx5", "p.ovz5", "p.zqxml"};

} // namespace Quillax::Test
