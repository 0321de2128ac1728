/*
 * Declares the view of one file set, the list of such views and the service that looks them up.
 * The service reads from a project scope and reaches the object service, through which file sets
 * are acquired and released, by a weak reference.
 */
#pragma once

// A project's file sets as scripts and user-defined actions see them.

#include "Core/Interfaces/FileSets.h"
#include "Core/ProjectObjects/ProjectObjectService.h"

namespace Quillax {

class TJQFileSetWrapperImpl : public TObject, public IFileSet {
    QUILLAX_CLASS(TJQFileSetWrapperImpl, TObject);

public:
    // The file set must not be null, since the registered properties use it unchecked; `ViewOf`
    // sees to that.
    explicit TJQFileSetWrapperImpl(TRef<IJQFileSet> fileSet) : FFileSet(std::move(fileSet)) {}

    TRef<IJQFileSet> FileSet() const override { return FFileSet; }

private:
    TRef<IJQFileSet> FFileSet;
};

class TJQFileSetListImpl : public IFileSetList {
    QUILLAX_CLASS(TJQFileSetListImpl, TObject);
};

class TJQFileSetServiceImpl : public TObject, public IFileSetService {
    QUILLAX_CLASS(TJQFileSetServiceImpl, TObject);

public:
    /// Once `objectService` has gone, acquiring is a plain look-up.
    TJQFileSetServiceImpl(TProjectObjectScope scope, const TRef<IProjectObjectService>& objectService)
        : FScope(std::move(scope)), FObjectService(objectService)
    {}

    TRef<IFileSetList> GetFileSetList() const override;
    TRef<IFileSet> GetFileSetByName(const QString& name) const override;
    TRef<IFileSet> GetFileSetByIndex(int index) const override;
    int GetFileSetIndex(const QString& name) const override;
    TRef<IFileSet> AquireFileSetByName(const QString& name) override { return Aquire(GetFileSetByName(name)); }
    // The index serves only to find the file set, which is then acquired by its name.
    TRef<IFileSet> AquireFileSetByIndex(int index) override { return Aquire(GetFileSetByIndex(index)); }
    void ReleaseFileSet(const TRef<IFileSet>& fileSet) override;

private:
    // Names and indexes are both resolved against this list, so `GetFileSetIndex` and
    // `GetFileSetByIndex` agree.
    TRef<IJQFileSetList> Combined() const { return FScope.Combined<IJQFileSet>(FileSetCategory); }
    TRef<IFileSet> Aquire(const TRef<IFileSet>& found);

    TProjectObjectScope FScope;
    TWeak<IProjectObjectService> FObjectService;
};

} // namespace Quillax
