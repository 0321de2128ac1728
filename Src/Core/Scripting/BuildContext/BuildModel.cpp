#include "Core/Scripting/BuildContext/BuildModel.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

QString TextOf(const TXmlNode& element, QStringView child)
{
    return Trim(element.Child(child).Text());
}

bool FlagOf(const TXmlNode& element, QStringView child)
{
    return StrToBoolDef(TextOf(element, child), false);
}

/// An element that is there has to have a valid one.
TDateTime DateTimeOf(const TXmlNode& element, QStringView child)
{
    return element ? StrToDateTime(TextOf(element, child), TFormatSettings::Invariant()) : TDateTime();
}

int VersionPart(const TXmlNode& version, int index)
{
    const QStringList parts = Trim(version.Text()).split(u'.');
    return parts.size() > 4 ? 0 : StrToIntDef(parts.value(index), 0);
}

QString CommentOf(const TXmlNode& changeSet)
{
    for (const QStringView name : {QStringView(u"comment"), QStringView(u"commment")}) {
        const TXmlNode content = changeSet.Child(name).FirstChild();
        if (content && !content.IsCData())
            throw EOleException("The comment of a change set is not a CDATA section", E_NOINTERFACE);
        if (const QString comment = content.Text(); !comment.isEmpty())
            return comment;
    }
    return {};
}

QString AgentPropertyValue(const TXmlNode& property)
{
    static const QStringList ownChildren{"name", "namespace", "is-user-supplied"};
    QString value;
    for (const TXmlNode& child : property.Children())
        if (child.IsText() || child.IsCData() || (child.IsElement() && !ownChildren.contains(child.Name())))
            value += child.Text();
    return Trim(value);
}

QString VariableName(const TXmlNode& variable)
{
    const auto name = variable.FindAttribute(u"name");
    if (!name)
        throw EArgumentOutOfRangeException("name attribute missing from variable");
    return *name;
}

QString VariableValue(const TXmlNode& variable)
{
    return Trim(variable.Text()).replace("@@SEMICOLON@@", ";").replace("!!@JQ@CRLF@!!", CRLF).replace("@@DQ@@", "\"");
}

} // namespace

void TVeltraneCollectionBase::Describe(TClassBuilder<Self>& type)
{
    type.Property("count", &Self::GetCount);
}

int TVeltraneCollectionBase::FindDynamicMember(const QString& name)
{
    return std::ranges::all_of(name, IsDigit) ? StrToIntDef(name, -1) : -1;
}

TVariant TVeltraneCollectionBase::GetDynamicMember(int index)
{
    CheckListIndex(index, GetCount());
    return TVariant::FromObject(ObjectAt(index));
}

TJQVeltraneContextProject::TJQVeltraneContextProject(const TXmlNode& element)
    : ID(TextOf(element, u"id")), Name(TextOf(element, u"name")), Slug(TextOf(element, u"slug"))
{}

void TJQVeltraneContextProject::Describe(TClassBuilder<Self>& type)
{
    type.Property("id", &Self::ID);
    type.Property("name", &Self::Name);
    type.Property("slug", &Self::Slug);
}

TJQVeltraneContextVersionDotNet::TJQVeltraneContextVersionDotNet(const TXmlNode& element)
    : Major(VersionPart(element, 0)), Minor(VersionPart(element, 1)), Build(VersionPart(element, 2)),
      Revision(VersionPart(element, 3))
{}

void TJQVeltraneContextVersionDotNet::Describe(TClassBuilder<Self>& type)
{
    type.Property("major", &Self::Major);
    type.Property("minor", &Self::Minor);
    type.Property("build", &Self::Build);
    type.Property("revision", &Self::Revision);
}

TJQVeltraneContextVersionWindows::TJQVeltraneContextVersionWindows(const TXmlNode& element)
    : Major(VersionPart(element, 0)), Minor(VersionPart(element, 1)), Release(VersionPart(element, 2)),
      Build(VersionPart(element, 3))
{}

void TJQVeltraneContextVersionWindows::Describe(TClassBuilder<Self>& type)
{
    type.Property("major", &Self::Major);
    type.Property("minor", &Self::Minor);
    type.Property("release", &Self::Release);
    type.Property("build", &Self::Build);
}

TJQVeltraneContextVersion::TJQVeltraneContextVersion(const TXmlNode& element)
    : DotNet(Create<TJQVeltraneContextVersionDotNet>(element)),
      Windows(Create<TJQVeltraneContextVersionWindows>(element))
{}

void TJQVeltraneContextVersion::Describe(TClassBuilder<Self>& type)
{
    type.Property("dotnet", &Self::DotNet);
    type.Property("windows", &Self::Windows);
}

TJQVeltraneContextRepository::TJQVeltraneContextRepository(const TXmlNode& element) : Name(TextOf(element, u"name")) {}

void TJQVeltraneContextRepository::Describe(TClassBuilder<Self>& type)
{
    type.Property("name", &Self::Name);
}

TJQVeltraneContextBranch::TJQVeltraneContextBranch(const TXmlNode& element)
    : BranchName(TextOf(element, u"name")), DisplayName(TextOf(element, u"display-name"))
{}

void TJQVeltraneContextBranch::Describe(TClassBuilder<Self>& type)
{
    type.Property("branchname", &Self::BranchName);
    type.Property("displayname", &Self::DisplayName);
}

TJQVeltraneContextUser::TJQVeltraneContextUser(const TXmlNode& element)
    : Name(TextOf(element, u"name")), FirstName(TextOf(element, u"first-name")), Surname(TextOf(element, u"last-name")),
      FullName(TextOf(element, u"fullname"))
{}

void TJQVeltraneContextUser::Describe(TClassBuilder<Self>& type)
{
    type.Property("name", &Self::Name);
    type.Property("firstname", &Self::FirstName);
    type.Property("surname", &Self::Surname);
    type.Property("fullname", &Self::FullName);
}

TJQVeltraneContextIssue::TJQVeltraneContextIssue(const TXmlNode& element)
    : Url(TextOf(element, u"url")), Name(TextOf(element, u"name")), UserName(TextOf(element, u"user-name")),
      UserFullName(TextOf(element, u"user-fullname")), Params(TextOf(element, u"params"))
{}

void TJQVeltraneContextIssue::Describe(TClassBuilder<Self>& type)
{
    type.Property("url", &Self::Url);
    type.Property("name", &Self::Name);
    type.Property("username", &Self::UserName);
    type.Property("userfullname", &Self::UserFullName);
    type.Property("params", &Self::Params);
}

TJQVeltraneContextFile::TJQVeltraneContextFile(const TXmlNode& element)
    : ChangeSetID(TextOf(element, u"changeset-id")), FileName(TextOf(element, u"name")),
      RelativePath(TextOf(element, u"relative-path")), RelativePathToFile(TextOf(element, u"relative-path-to-file")),
      RepositoryPath(TextOf(element, u"repository-path")), Action(TextOf(element, u"action")),
      ActionName(TextOf(element, u"action-name")), Version(TextOf(element, u"version")),
      Date(DateTimeOf(element, u"date"))
{}

void TJQVeltraneContextFile::Describe(TClassBuilder<Self>& type)
{
    type.Property("changesetid", &Self::ChangeSetID);
    type.Property("filename", &Self::FileName);
    type.Property("relativepath", &Self::RelativePath);
    type.Property("relativepathtofile", &Self::RelativePathToFile);
    type.Property("repositorypath", &Self::RepositoryPath);
    type.Property("action", &Self::Action);
    type.Property("actionname", &Self::ActionName);
    type.Property("version", &Self::Version);
    type.Property("date", &Self::Date);
}

TJQVeltraneContextChangeSet::TJQVeltraneContextChangeSet(const TXmlNode& element)
    : RepoChangeSetID(TextOf(element, u"repo-changeset-id")), Comment(CommentOf(element)),
      Created(DateTimeOf(element, u"created")), TriggeredBuild(FlagOf(element, u"triggered-build")),
      Repository(Create<TJQVeltraneContextRepository>(element.Child(u"repository"))),
      Branch(Create<TJQVeltraneContextBranch>(element.Child(u"branch"))),
      Files(Create<TJQVeltraneContextFiles>(element.Child(u"files"), u"file")),
      Issues(Create<TJQVeltraneContextIssues>(element.Child(u"issues"), u"issue")),
      User(Create<TJQVeltraneContextUser>(element.Child(u"changeset-user")))
{}

void TJQVeltraneContextChangeSet::Describe(TClassBuilder<Self>& type)
{
    type.Property("repochangesetid", &Self::RepoChangeSetID);
    type.Property("comment", &Self::Comment);
    type.Property("created", &Self::Created);
    type.Property("repository", &Self::Repository);
    type.Property("branch", &Self::Branch);
    type.Property("files", &Self::Files);
    type.Property("issues", &Self::Issues);
    type.Property("triggeredbuild", &Self::TriggeredBuild);
}

TJQVeltraneContextBuild::TJQVeltraneContextBuild(const TXmlNode& element)
    : ID(StrToIntDef(TextOf(element, u"id"), -1)), BuildNumber(StrToIntDef(TextOf(element, u"build-number"), -1)),
      Elasped(StrToIntDef(TextOf(element, u"elapsed"), 0)),
      TimeOnQueue(StrToIntDef(TextOf(element, u"time-on-queue"), 0)),
      HasNewChanges(FlagOf(element, u"has-new-changes")), Priority(TextOf(element, u"priority")),
      StartedBy(TextOf(element, u"started-by")), WorkspacePath(TextOf(element, u"workspace-path")),
      VersionString(TextOf(element, u"version")), StartedAt(DateTimeOf(element, u"started-at")),
      Version(Create<TJQVeltraneContextVersion>(element.Child(u"version"))),
      Project(Create<TJQVeltraneContextProject>(element.Child(u"project"))),
      Configuration(Create<TJQVeltraneContextProject>(element.Child(u"configuration"))),
      ChangeSets(Create<TJQVeltraneContextChangeSets>(element.Child(u"changesets"), u"changeset"))
{}

void TJQVeltraneContextBuild::Describe(TClassBuilder<Self>& type)
{
    type.Property("id", &Self::ID);
    type.Property("buildnumber", &Self::BuildNumber);
    type.Property("elasped", &Self::Elasped);
    type.Property("hasnewchnages", &Self::HasNewChanges);
    type.Property("priority", &Self::Priority);
    type.Property("startedat", &Self::StartedAt);
    type.Property("timeonqueue", &Self::TimeOnQueue);
    type.Property("startedby", &Self::StartedBy);
    type.Property("worlspacepath", &Self::WorkspacePath);
    type.Property("changesets", &Self::ChangeSets);
    type.Property("project", &Self::Project);
    type.Property("version", &Self::Version);
}

TJQVeltraneContextBuildRepo::TJQVeltraneContextBuildRepo(const TXmlNode& element)
    : RepoName(TextOf(element, u"name")), BranchDisplayName(TextOf(element, u"branch-display-name")),
      Branch(TextOf(element, u"branch")), RepoType(TextOf(element, u"type")), Url(TextOf(element, u"url"))
{}

void TJQVeltraneContextBuildRepo::Describe(TClassBuilder<Self>& type)
{
    type.Property("reponame", &Self::RepoName);
    type.Property("branchdisplayname", &Self::BranchDisplayName);
    type.Property("branch", &Self::Branch);
    type.Property("repotype", &Self::RepoType);
    type.Property("url", &Self::Url);
}

TJQVeltraneContextAgentProperty::TJQVeltraneContextAgentProperty(const TXmlNode& element)
    : Name(TextOf(element, u"name")), Namespace(TextOf(element, u"namespace")), Value(AgentPropertyValue(element)),
      IsUserSupplied(FlagOf(element, u"is-user-supplied"))
{}

void TJQVeltraneContextAgentProperty::Describe(TClassBuilder<Self>& type)
{
    type.Property("propertyname", &Self::Name);
    type.Property("namespace", &Self::Namespace);
    type.Property("value", &Self::Value);
    type.Property("isusersupplied", &Self::IsUserSupplied);
}

TJQVeltraneContextAgentProperties::TJQVeltraneContextAgentProperties(const TXmlNode& element)
    : TVeltraneNamedCollection(element, u"agent-property")
{}

int TJQVeltraneContextAgentProperties::FindDynamicMember(const QString& name)
{
    const int index = TVeltraneNamedCollection::FindDynamicMember(name);
    return index >= 0 ? index : IndexOfName(name);
}

TJQVeltraneContextVariable::TJQVeltraneContextVariable(const TXmlNode& element)
    : Name(VariableName(element)), Value(VariableValue(element))
{}

void TJQVeltraneContextVariable::Describe(TClassBuilder<Self>& type)
{
    type.Property("name", &Self::Name);
    type.Property("value", &Self::Value);
}

TJQVeltraneContextVariables::TJQVeltraneContextVariables(const TXmlNode& element)
    : TVeltraneNamedCollection(element, u"variable")
{}

void TJQVeltraneContextVariables::Describe(TClassBuilder<Self>& type)
{
    type.Method("getvariablebyname", &Self::GetVariableByName, {"Name"});
}

} // namespace Quillax
