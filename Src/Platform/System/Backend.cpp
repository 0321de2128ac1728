#include "Platform/System/Backend.h"

#include "Platform/Files/KnownFolders.h"

#include <QHash>

#include <mutex>

namespace Quillax {
namespace {

void* Load(const QString& name, const QString& fileName)
{
    try {
        const TSharedLibrary library(ProgramFolder() + u'/' + fileName);
        const auto entry = library.Find<void*()>("QuillaxCompanion");
        if (!entry)
            throw ELibraryError(library.Path() + " exports no object");
        return entry();
    } catch (const ELibraryError& error) {
        throw EBackendUnavailable("The " + name + " support (" + fileName + ") is not available : " + error.Message());
    }
}

} // namespace

void* LoadCompanion(const QString& name, const char* kind)
{
    static std::mutex mutex;
    static auto& objects = *new QHash<QString, void*>;

    const QString fileName = name + u'.' + QLatin1String(kind) + ".so";
    std::unique_lock lock(mutex);
    if (void* object = objects.value(fileName))
        return object;
    // One library may load another as it starts. Threads that race here all get the same object.
    lock.unlock();
    void* object = Load(name, fileName);
    lock.lock();
    return objects[fileName] = object;
}

} // namespace Quillax
