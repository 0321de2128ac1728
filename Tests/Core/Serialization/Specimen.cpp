/*
 * Supplies the test objects and the fixture that the serialization tests share. TSpecimen covers
 * the kinds of stored properties, and THolderAction carries it, or any other object, into the
 * action tree of a project. ProjectWith builds that tree with fixed IDs, Save and Load pass it
 * through a file in the scratch folder, and HeldBy takes the object out again at the place where
 * ProjectWith put it.
 */
#include "Specimen.h"

#include "Core/Project/Files/ProjectReader.h"
#include "Core/Project/Files/ProjectWriter.h"
#include "Core/Project/TargetCollection.h"
#include "Platform/Files/Stream.h"
#include "Support/Host.h"

namespace Quillax::Test {

// The defaults given here must equal the initial values of the members in the header. A property
// can be missing from a file because it had its default, as Number is in the text format, and a
// new object then has to hold that value already.
void TSpecimen::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.specimen");
    type.Property("Text", &Self::Text).OlderName("Caption");
    type.Property("Flag", &Self::Flag).Default(true);
    type.Property("Number", &Self::Number).Default(0).SerializeIfForced();
    type.Property("Letter", &Self::Letter).Default(QChar(u'a'));
    type.Property("Shade", &Self::Shade).Default(TShade::Red);
    type.Property("Shades", &Self::Shades);
    type.Property("Ratio", &Self::Ratio);
    type.Property("Script", &Self::Script);
    type.Property("Lines", &Self::Lines);
    type.Property("Anything", &Self::Anything);
    type.Property("Password", &Self::Password).Secret();
    // This key replaces the usual one for Token alone, so the tests can tell both ways of
    // encryption apart.
    type.Property("Token", &Self::Token).Secret([] { return "own key"; });
}

void TSpecimen::WriteProperties(const ICustomPropertyWriter& write)
{
    // Entries come in the order of the map, and empty values are passed on too; whether they are
    // stored is left to the format.
    for (const auto& [name, value] : Custom)
        write(name, name == u"Count" ? TCustomPropType::ptInteger : TCustomPropType::ptString, value);
}

void THolderAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.holder").Child(&Self::Held);
}

// The test framework builds a new fixture for each test, so the core start and the registration
// are requested again every time, while each test gets its own folder.
TFormatTest::TFormatTest()
{
    UseCore();
    TSerializationRegistry::RegisterClasses<TSpecimen, THolderAction>();
}

TRef<TJQProject> TFormatTest::ProjectWith(const TRef<ISerializable>& object)
{
    const auto project = Create<TJQProject>();
    const auto list = project->GetActionLists()->GetStartActionList();
    const auto holder = Create<THolderAction>();
    project->SetName("Demo");
    project->SetObjectID("1");
    project->SetProjectID("P");
    list->SetObjectID("2");
    list->SetTargetID("T");
    list->GetRootAction()->SetObjectID("3");
    holder->SetObjectID("4");
    holder->SetRootObject(project);
    // Setting the parent is what puts the holder into the tree: HeldBy later finds it as child 0
    // of the root action. The ID of the held object is not touched, so a test that needs a fixed
    // one sets it itself.
    holder->SetParent(list->GetRootAction());
    holder->Held = object;
    object->SetRootObject(project);
    return project;
}

TRef<ISerializable> TFormatTest::HeldBy(const TRef<IJQProject>& project)
{
    return As<THolderAction>(*project->GetActionLists()->GetStartActionList()->GetRootAction()->GetChildAction(0)).Held;
}

void TFormatTest::Save(IJQProject& project, const QString& name) const
{
    // The extension picks the writer, and the default encoding is asked for at each save, so a
    // change to FileEncoding takes effect at once.
    TProjectWriterFactory::CreateWriter(name)->WriteToFile(project, Folder / name, GetDefaultFileEncoding());
}

TRef<IJQProject> TFormatTest::Load(const QString& name) const
{
    return TProjectReaderFactory::CreateReader(name)->LoadFromFile(Folder / name);
}

TRef<IJQProject> TFormatTest::Load(const QString& name, const QString& text) const
{
    Folder.Write(name, text.toStdString());
    return Load(name);
}

QString TFormatTest::TextOf(const QString& name) const
{
    return DecodeDetected(ReadAllBytes(Folder / name));
}

TRef<TSpecimen> TFormatTest::ReadSpecimen(const QString& members, const QString& projectMembers) const
{
    // The five closing lines match the five blocks opened here, so `members` must be balanced in
    // itself. `projectMembers` comes before the target and therefore applies to the project.
    return SpecimenOf(Load("hand.ovp5", "project\nbegin\n" + projectMembers +
                                            "\ntarget\nbegin\nname = Default\nrootaction\nbegin\ntest.holder\nbegin\n"
                                            "test.specimen\nbegin\n" +
                                            members + "\nend\nend\nend\nend\nend"));
}

} // namespace Quillax::Test
