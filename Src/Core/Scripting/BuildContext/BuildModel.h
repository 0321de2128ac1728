#pragma once

// What the build server says of a build. Each object reads itself from its element when it is made, where whatever is
// missing counts as empty, and never changes. Scripts see the described members.

#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {

using TFVeltraneContextBase = TJQInterfacedDispatchWrapper;

/// Scripts see "count", and each item under its index.
class TVeltraneCollectionBase : public TFVeltraneContextBase {
    QUILLAX_CLASS(TVeltraneCollectionBase, TObject);

public:
    virtual int GetCount() const = 0;

protected:
    int FindDynamicMember(const QString& name) override;
    TVariant GetDynamicMember(int index) override;
    virtual TRef<TObject> ObjectAt(int index) const = 0;
};

template <class TItem>
class TVeltraneCollection : public TVeltraneCollectionBase {
public:
    TVeltraneCollection(const TXmlNode& element, QStringView itemName)
    {
        for (const TXmlNode& child : element.Elements(itemName))
            FItems.push_back(Create<TItem>(child));
    }

    int GetCount() const override { return int(FItems.size()); }
    /// Null for an index that is out of range.
    TRef<TItem> GetItem(int index) const { return index >= 0 && index < GetCount() ? FItems[index] : nullptr; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    TRef<TObject> ObjectAt(int index) const override { return GetItem(index); }

private:
    std::vector<TRef<TItem>> FItems;
};

/// Its items are also found by name, whatever its case. Of two with one name the later wins.
template <class TItem>
class TVeltraneNamedCollection : public TVeltraneCollection<TItem> {
public:
    TVeltraneNamedCollection(const TXmlNode& element, QStringView itemName)
        : TVeltraneCollection<TItem>(element, itemName)
    {
        for (int index = 0; const auto& item : *this)
            FIndexes[item->Name] = index++;
    }

    int IndexOfName(const QString& name) const { return FIndexes.contains(name) ? FIndexes.at(name) : -1; }

private:
    TNameMap<int> FIndexes;
};

/// Opens the declaration of one kind of object of the model.
#define QUILLAX_VELTRANE_OBJECT(Class)                                                                                 \
    QUILLAX_CLASS(Class, TObject);                                                                                     \
                                                                                                                       \
public:                                                                                                                \
    explicit Class(const TXmlNode& element)

/// Also a configuration.
class TJQVeltraneContextProject : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextProject);
    const QString ID, Name, Slug;
};

class TJQVeltraneContextVersionDotNet : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextVersionDotNet);
    const int Major, Minor, Build, Revision;
};

class TJQVeltraneContextVersionWindows : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextVersionWindows);
    const int Major, Minor, Release, Build;
};

class TJQVeltraneContextVersion : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextVersion);
    const TRef<TJQVeltraneContextVersionDotNet> DotNet;
    const TRef<TJQVeltraneContextVersionWindows> Windows;
};

class TJQVeltraneContextRepository : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextRepository);
    const QString Name;
};

class TJQVeltraneContextBranch : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextBranch);
    const QString BranchName, DisplayName;
};

class TJQVeltraneContextUser : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextUser);
    const QString Name, FirstName, Surname, FullName;
};

class TJQVeltraneContextIssue : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextIssue);
    const QString Url, Name, UserName, UserFullName, Params;
};

class TJQVeltraneContextFile : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextFile);
    const QString ChangeSetID, FileName, RelativePath, RelativePathToFile, RepositoryPath, Action, ActionName, Version;
    const TDateTime Date;
};

using TJQVeltraneContextIssues = TVeltraneCollection<TJQVeltraneContextIssue>;
using TJQVeltraneContextFiles = TVeltraneCollection<TJQVeltraneContextFile>;

class TJQVeltraneContextChangeSet : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextChangeSet);
    const QString RepoChangeSetID, Comment;
    const TDateTime Created;
    const bool TriggeredBuild;
    const TRef<TJQVeltraneContextRepository> Repository;
    const TRef<TJQVeltraneContextBranch> Branch;
    const TRef<TJQVeltraneContextFiles> Files;
    const TRef<TJQVeltraneContextIssues> Issues;
    const TRef<TJQVeltraneContextUser> User;
};

using TJQVeltraneContextChangeSets = TVeltraneCollection<TJQVeltraneContextChangeSet>;

class TJQVeltraneContextBuild : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextBuild);
    const int ID, BuildNumber, Elasped, TimeOnQueue;
    const bool HasNewChanges;
    const QString Priority, StartedBy, WorkspacePath, VersionString;
    const TDateTime StartedAt;
    const TRef<TJQVeltraneContextVersion> Version;
    const TRef<TJQVeltraneContextProject> Project, Configuration;
    const TRef<TJQVeltraneContextChangeSets> ChangeSets;
};

class TJQVeltraneContextBuildRepo : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextBuildRepo);
    const QString RepoName, BranchDisplayName, Branch, RepoType, Url;
};

using TJQVeltraneContextBuildRepos = TVeltraneCollection<TJQVeltraneContextBuildRepo>;

class TJQVeltraneContextAgentProperty : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextAgentProperty);
    const QString Name, Namespace, Value;
    const bool IsUserSupplied;
};

/// Scripts also see each property under its name.
class TJQVeltraneContextAgentProperties : public TVeltraneNamedCollection<TJQVeltraneContextAgentProperty> {
public:
    explicit TJQVeltraneContextAgentProperties(const TXmlNode& element);

protected:
    int FindDynamicMember(const QString& name) override;
};

class TJQVeltraneContextVariable : public TFVeltraneContextBase {
    QUILLAX_VELTRANE_OBJECT(TJQVeltraneContextVariable);
    const QString Name, Value;
};

class TJQVeltraneContextVariables : public TVeltraneNamedCollection<TJQVeltraneContextVariable> {
    QUILLAX_CLASS(TJQVeltraneContextVariables, TVeltraneCollectionBase);

public:
    explicit TJQVeltraneContextVariables(const TXmlNode& element);

    /// Null when there is none.
    TRef<TJQVeltraneContextVariable> GetVariableByName(const QString& name) const { return GetItem(IndexOfName(name)); }
};

#undef QUILLAX_VELTRANE_OBJECT

} // namespace Quillax
