/*
 * Registers named objects in a project, then checks how they are found, held and listed. Lookup
 * goes by name and category and ignores case. Holding is exclusive between threads, so the
 * threaded tests pair an acquire with a release, and a rival thread shows whether the object is
 * still held. A proxy lays its own objects over those of its project, and the later tests compare
 * what its services list with what they can merely look up. The last test goes through the
 * design-time services, which read the project from one installed studio object.
 */
#include "Core/ProjectObjects/ProjectObjectService.h"

#include "Core/Project/Project.h"
#include "Core/Project/ProjectProxy.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Core/ProjectObjects/FileSets/FileSetDesign.h"
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"
#include "Core/ProjectObjects/PropertySets/VersionPropertySets.h"
#include "Core/ProjectObjects/Registration.h"
#include "Core/ProjectObjects/XmlObject.h"
#include "Support/Test.h"

#include <future>

namespace Quillax::Test {
namespace {

// The name is set before registration because the service looks objects up by it. The result is
// the object itself, so a test can compare a lookup with it by identity.
template <class T = TJQFileSetObject>
TRef<T> Define(IJQProject& project, const QString& name)
{
    const auto object = Create<T>();
    object->SetName(name);
    project.GetProjectObjectService()->RegisterObject(object);
    return object;
}

// Keeps the order of the list, so a comparison such as "F,A" checks order as well as content. An
// empty list gives an empty string.
template <class TList>
QString Names(const TRef<TList>& list)
{
    QStringList names;
    for (const auto& item : *list)
        names.append(item->GetName());
    return names.join(',');
}

/// Acquires and releases the file set on another thread.
std::future<void> Rival(const TRef<IProjectObjectService>& service, const QString& name)
{
    // The lambda copies the service and the name, so the thread doesn't depend on the caller's
    // references. The unnamed TAcquiredObject dies at the end of its statement, which is the
    // release. The destructor of such a future waits for the thread, so a rival that is never let
    // in would hang the test.
    return std::async(std::launch::async, [=] { TAcquiredObject<IJQFileSet>(service, name, FileSetCategory); });
}

bool IsWaiting(const std::future<void>& rival)
{
    // A slow machine can't make this fail by itself, since a late thread also ends in a timeout.
    return rival.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
}

} // namespace

TEST(ProjectObjects, AreKnownByNameAndCategory)
{
    const auto project = Create<TJQProject>();
    const auto versions = Define<TJQWin32VersionInfoPropertySet>(*project, "Build");
    const auto files = Define(*project, "Build");
    const auto twin = Define(*project, "build");
    Define(*project, "");
    const auto service = project->GetProjectObjectService();
    EXPECT_EQ(project->GetProjectObjectList()->GetCount(), 3);
    EXPECT_EQ(project->GetProjectObjectList()->FindObjectByName("BUILD"), versions);
    // The first object registered keeps the name: "build" is a twin in the same category, yet the
    // lookup still yields files.
    EXPECT_EQ(service->GetRegisteredObject("BUILD", "filesetobject"), files);
    EXPECT_FALSE(service->IsDuplicateObject("", FileSetCategory));
    // Unregistering the twin takes the name away from the category, so the acquire below finds
    // nothing, while the property set of the same name stays.
    service->UnRegisterObject(twin);
    EXPECT_EQ(service->AquireProjectObject("Build", FileSetCategory), nullptr);
    EXPECT_TRUE(service->IsDuplicateObject("Build", PropertySetCategory));
}

TEST(ProjectObjects, HoldersExcludeEachOtherThroughAnyProxy)
{
    const auto project = Create<TJQProject>();
    const auto files = Define(*project, "Shared");
    {
        // The threads join when this vector leaves its block, so the size is read after the last
        // write: 4 branches of 500 rounds make 2000 characters.
        std::vector<std::jthread> branches;
        for (int branch = 0; branch < 4; ++branch)
            branches.emplace_back([&] {
                const auto proxy = Create<TProjectProxy>(project);
                for (int round = 0; round < 500; ++round) {
                    const TAcquiredObject<TJQFileSetObject> held(proxy->GetProjectObjectService(), "shared",
                                                                 FileSetCategory);
                    // Reading, yielding and writing back loses a character whenever two branches
                    // hold the object together, and the total then falls short.
                    const QString before = held->BaseDirectory;
                    std::this_thread::yield();
                    held->BaseDirectory = before + 'x';
                }
            });
    }
    EXPECT_EQ(files->BaseDirectory.size(), 2000);
}

TEST(ProjectObjects, OnlyTheHolderReleasesAndAsOftenAsItAcquired)
{
    const auto project = Create<TJQProject>();
    const auto files = Define(*project, "F");
    const auto service = project->GetProjectObjectService();
    service->AquireProjectObject("F", FileSetCategory);
    // The same thread acquires the object a second time, now through the file set service, so two
    // releases are due.
    const auto view = project->GetFileSetService()->AquireFileSetByName("f");
    // A release from a thread that doesn't hold the object must not count. The single release
    // below then leaves one of two holds, and the rival still waits.
    std::jthread([&] { service->ReleaseObject(files); }).join();
    auto rival = Rival(service, "F");
    project->GetFileSetService()->ReleaseFileSet(view);
    EXPECT_TRUE(IsWaiting(rival));
    // Deleting an object that is held leaves nobody waiting for ever.
    service->UnRegisterObject(files);
    service->ReleaseObject(files);
    rival.get();
}

TEST(ProjectObjects, AProxysObjectsHideTheProjectsAndStayItsOwn)
{
    const auto project = Create<TJQProject>();
    const auto a = Define(*project, "A"), rootF = Define(*project, "F");
    const auto rootP = Define<TJQDotNetVersionInfoPropertySetObject>(*project, "R");
    const auto proxy = Create<TProjectProxy>(project);
    Define<TJQWin32VersionNumberPropertySetObject>(*proxy, "P");
    const auto ownF = Define(*proxy, "F");

    const auto api = proxy->GetFileSetAPI();
    EXPECT_EQ(api->GetFileSetByName("f"), ownF);
    EXPECT_EQ(project->GetFileSetByName("f"), rootF);
    EXPECT_EQ(Names(api->GetFileSetList()), "F,A");
    EXPECT_EQ(api->GetFileSetIndex("A"), 2);
    // The entry at position 0 stands for index -1. Slots don't match file sets one to one: index 2
    // and index 4 both give a, and 3 gives nothing.
    const std::vector<TRef<IJQFileSet>> byIndex{nullptr, nullptr, ownF, a, nullptr, a, rootF, nullptr, nullptr};
    for (int index = -1; index < 8; ++index)
        EXPECT_EQ(api->GetFileSetByIndex(index), byIndex[index + 1]) << index;

    const auto views = proxy->GetFileSetService();
    // The list shows the proxy's own set alone, but indexes run on into the project: 1 is A and 2
    // is the project's F, which the own F hides by name.
    EXPECT_EQ(Names(views->GetFileSetList()), "F");
    EXPECT_EQ(views->GetFileSetIndex("a"), 1);
    EXPECT_EQ(views->GetFileSetByIndex(2)->FileSet(), rootF);
    EXPECT_EQ(views->GetFileSetByIndex(3), nullptr);

    const auto sets = proxy->GetPropertySetService();
    EXPECT_EQ(Names(sets->GetPropertySetList({})), "P");
    // The project has a matching set, R, and the filtered list still leaves it out. The lookups by
    // name and by index below do reach it.
    EXPECT_EQ(Names(sets->GetPropertySetList(GetDotNetPropertySetStrs())), "");
    EXPECT_EQ(sets->GetPropertySetByName("r"), rootP);
    EXPECT_EQ(sets->GetPropertySetByIndex(sets->GetPropertySetIndex("R")), rootP);
    rootP->Title = "old";
    // A reset through the proxy reaches the project's objects too.
    proxy->ResetProjectObjects();
    EXPECT_EQ(rootP->Title, "");
}

TEST(ProjectObjects, DesignServicesListTheProjectThatTheStudioInstalled)
{
    RegisterProjectObjectTypes();
    EXPECT_EQ(Names(TCoreFileSets::DesignService()->GetFileSetList()), "");
    const auto studio = Create<TJQProjectObjectDesignServiceImpl>();
    EXPECT_EQ(RaisedBy([&] { studio->GetObjectList("x"); }),
              "FProject is nil in TJQProjectObjectDesignServiceImpl.GetObjectList");

    const auto project = Create<TJQProject>();
    Define(*project, "Files");
    Define<TJQWin32VersionInfoPropertySet>(*project, "Native");
    Define<TJQDotNetVersionInfoPropertySetObject>(*project, "Managed");
    Define<TJQXMLObject>(*project, "Manifest");
    // The studio needs its project before it can list anything, as the error above shows, so it is
    // set before the studio is installed.
    studio->SetProject(project);
    SetJQProjectObjectDesignServices(studio);
    EXPECT_EQ(Names(TCoreFileSets::DesignService()->GetFileSetList()), "Files");
    EXPECT_EQ(Names(TPropertySetServices::DesignService()->GetPropertySetList(GetWin32PropertySetsStrs())), "Native");
    EXPECT_EQ(Names(TXMLObjectDesignService::GetXMLObjectList("basexmlobject")), "Manifest");
    EXPECT_EQ(TXMLObjectTypeRegistry::GetClass("basexmlobject"), &TJQXMLObject::StaticClassInfo());
    // The installed studio is shared by the whole process and would otherwise hand this project to
    // later tests.
    SetJQProjectObjectDesignServices(nullptr);
}

} // namespace Quillax::Test
