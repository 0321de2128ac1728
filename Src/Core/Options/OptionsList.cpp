#include "Core/Options/OptionsList.h"

#include "Core/Utils/Product.h"

namespace Quillax {

using enum TJQOptionType;

namespace {

using TOptionsObjects = std::vector<TRef<TJQOptionsObject>>;

template <class TPredicate>
TRef<TJQOptionsObject> First(const TOptionsObjects& objects, TPredicate matches)
{
    const auto found = std::ranges::find_if(objects, [&](const auto& options) { return matches(*options); });
    return found == objects.end() ? nullptr : *found;
}

void Load(TJQOptionsStore& store, TJQOptionsObject& options)
{
    const QString& oldKey = options.GetOldVersionOptionKey();
    const bool hasOnlyOldKey = !store.HasKey(options.GetOptionKey()) && !oldKey.isEmpty() && store.HasKey(oldKey);
    options.WasUpgraded = options.WasUpgraded || hasOnlyOldKey;
    store.SetKey(hasOnlyOldKey ? oldKey : options.GetOptionKey());
    options.LoadOptions(store);
}

void Save(TJQOptionsStore& store, TJQOptionsObject& options)
{
    if (options.WasUpgraded)
        store.SetKey(options.GetOldVersionOptionKey(), true);
    store.SetKey(options.GetOptionKey(), true);
    options.SaveOptions(store);
}

/// When `save` raises, the shared copy of the file is as it was and the objects still have their changes to save.
void SaveOrUndo(TJQOptionsStore& store, TOptionsObjects objects, const std::function<void()>& save)
{
    std::erase_if(objects, [](const auto& options) { return !options->IsModified(); });
    try {
        store.Atomically(save);
    } catch (...) {
        for (const auto& options : objects)
            options->SetModified(true);
        throw;
    }
}

void WriteVersion(TJQOptionsStore& store)
{
    store.SetKey("Quellbrook");
    store.WriteString("JQVersion", "7.0.0.2101");
}

} // namespace

void TJQOptionsList::Add(TRef<TJQOptionsObject> options)
{
    if (!GetOptions(options->GetOptionsCategory(), options->GetOptionsName()))
        FOptions.push_back(std::move(options));
}

TRef<TJQOptionsList> TJQOptionsList::With(TRef<TJQOptionsObject> options) const
{
    const auto list = Create<TJQOptionsList>();
    list->FOptions = FOptions;
    list->Add(std::move(options));
    return list;
}

TRef<TJQOptionsObject> TJQOptionsList::GetOptionsAt(int index) const
{
    return index >= 0 && index < GetCount() ? FOptions[index] : nullptr;
}

TRef<TJQOptionsObject> TJQOptionsList::GetOptions(const QString& category, const QString& name) const
{
    return First(FOptions, [&](const TJQOptionsObject& options) {
        return SameText(options.GetOptionsCategory(), category) && SameText(options.GetOptionsName(), name);
    });
}

TRef<TJQOptionsObject> TJQOptionsList::GetOptionsOfClass(const TClassInfo& type) const
{
    return First(FOptions, [&](const TJQOptionsObject& options) { return options.ClassInfo().InheritsFrom(type); });
}

TRef<TJQOptionsObject> TJQOptionsList::GetOptionsByScriptName(const QString& name) const
{
    const QString scriptName = '|' + name + '|';
    return First(FOptions, [&](const TJQOptionsObject& options) {
        return ContainsText(options.GetScriptOptionsName(), scriptName) || ContainsText(options.GetOptionKey(), name);
    });
}

bool TJQOptionsList::IsModified() const
{
    return std::ranges::any_of(FOptions, &TJQOptionsObject::IsModified);
}

TOptionsObjects TJQOptionsList::OfType(TJQOptionType type) const
{
    TOptionsObjects objects = FOptions;
    std::erase_if(objects, [&](const auto& options) { return options->GetOptionType() != type; });
    return objects;
}

void TJQOptionsList::LoadOptions()
{
    for (const TJQOptionType type : {ktUser, ktMachine}) {
        const auto store = NewOptionsReader(type);
        for (const auto& options : OfType(type))
            Load(*store, *options);
    }
}

void TJQOptionsList::SaveOptions(bool keepGoing, bool writeVersion)
{
    QString failures = SaveUserOptions();
    failures += SaveMachineOptions(keepGoing, writeVersion);
    if (!keepGoing && !failures.isEmpty())
        throw Exception(CRLF + "The following options could not be saved: " + failures);
}

QString TJQOptionsList::SaveUserOptions()
{
    QString failures;
    const TOptionsObjects objects = OfType(ktUser);
    const auto store = NewOptionsWriter(ktUser);
    SaveOrUndo(*store, objects, [&] {
        for (const auto& options : objects) {
            try {
                SaveOrUndo(*store, {options}, [&] { Save(*store, *options); });
            } catch (const std::exception&) {
                failures += CRLF + options->GetOptionsName() + " (failed writing to Orvanta User INI)";
            }
        }
        store->Commit();
    });
    return failures;
}

QString TJQOptionsList::SaveMachineOptions(bool keepGoing, bool writeVersion)
{
    QString failures;
    const TOptionsObjects objects = OfType(ktMachine);
    if (!keepGoing && !IsQuellbrookINIWritable()) {
        for (const auto& options : objects)
            failures += CRLF + options->GetOptionsName() + " (failed writing to Orvanta INI)";
        return failures;
    }
    const auto store = NewOptionsWriter(ktMachine);
    SaveOrUndo(*store, objects, [&] {
        for (const auto& options : objects)
            Save(*store, *options);
        if (writeVersion)
            WriteVersion(*store);
        store->Commit();
    });
    return failures;
}

} // namespace Quillax
