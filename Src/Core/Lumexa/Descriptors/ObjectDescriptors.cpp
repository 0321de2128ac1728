/*
 * Answers the members of the project, the property sets and the trigger files. Project and
 * property set members are read during lookup and handed out as finished values. The trigger file
 * service is looked up afresh on each request, and its absence counts as an empty list. A single
 * trigger file is chosen in two steps: lookup returns an entry without a selection, and setting
 * its parameters then picks the file that its members read.
 */
#include "Core/Lumexa/Descriptors/ObjectDescriptors.h"

#include "Core/Interfaces/Project.h"
#include "Core/Interfaces/PropertySets.h"
#include "Core/Interfaces/TriggerFiles.h"
#include "Core/Lumexa/Descriptors/ValueDescriptors.h"
#include "Core/Object/IoC.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

TRef<IDescriptor> TProjectDescriptor::TryGetMember(const QString& name)
{
    if (SameText(name, u"Name"))
        return DescriptorOf(FProject->GetName());
    // The name is the project's file path, so the folder is taken from it.
    if (SameText(name, u"Path"))
        return DescriptorOf(ExtractFilePath(FProject->GetName()));
    return nullptr;
}

TVariant TProjectDescriptor::GetValue() const
{
    return FProject->GetName();
}

QStringList TPropertySetDescriptor::GetMemberNames() const
{
    return FPropertySet->GetMemberNames();
}

TRef<IDescriptor> TPropertySetDescriptor::TryGetMember(const QString& name)
{
    // Asking first keeps a property that is missing, which gives null, apart from one that is
    // merely empty.
    return FPropertySet->HasProperty(name) ? DescriptorOf(FPropertySet->GetPropertyAsString(name, false)) : nullptr;
}

TVariant TPropertySetDescriptor::GetValue() const
{
    return FPropertySet->ToString();
}

TRef<IDescriptor> TTriggerFilesDescriptor::TryGetMember(const QString& name)
{
    if (SameText(name, u"Count")) {
        const auto files = TCoreIoC::TryResolve<IJQTriggerFiles>();
        return DescriptorOf(files ? files->GetCount() : 0);
    }
    // Must come before the prefix test below, which would also match FileName and return an entry
    // instead.
    if (SameText(name, u"FileName"))
        return DescriptorOf(GetValue());
    // A new entry for each lookup, so that two references do not share a selection.
    return name.startsWith(u"File") ? Create<TTriggerFileInfoDescriptor>() : nullptr;
}

TVariant TTriggerFilesDescriptor::GetValue() const
{
    const auto files = TCoreIoC::TryResolve<IJQTriggerFiles>();
    return files ? files->GetFileName() : QString();
}

TRef<IDescriptor> TTriggerFileInfoDescriptor::TryGetMember(const QString& name)
{
    // In the order of the names below, because the index found there picks the getter here.
    constexpr std::array getters{&IJQTriggerFileInfo::GetFileName, &IJQTriggerFileInfo::GetUserName,
                                 &IJQTriggerFileInfo::GetAction, &IJQTriggerFileInfo::GetComment};
    const int index = IndexText(name, {u"FileName", u"UserName", u"Action", u"Comment"});
    if (index < 0)
        return nullptr;
    // The selection is read when the value is asked for, not now, since members are looked up
    // before SetParameters has chosen a file. The captured reference keeps this entry alive until
    // then.
    return Create<TPropertyDescriptor>(TValueType::String, [self = RefTo(this), getter = getters[index]] {
        return self->FInfo ? std::invoke(getter, self->FInfo) : QString();
    });
}

TVariant TTriggerFileInfoDescriptor::GetValue() const
{
    return FInfo ? FInfo->GetFileName() : QString();
}

// Replaces an earlier selection. An argument that is no number counts as index 0.
void TTriggerFileInfoDescriptor::SetParameters(const QStringList& parameters)
{
    if (parameters.size() != 1)
        throw Exception(Format("No known definition of File takes [%d] argument(s). "
                               "File function is defined as File(index : integer).",
                               parameters.size()));
    const auto files = TCoreIoC::TryResolve<IJQTriggerFiles>();
    FInfo = files ? files->GetItem(StrToIntDef(parameters[0], 0)) : nullptr;
    // Finding nothing is an error only if there are files to choose from. With no service or an
    // empty list the selection stays null and the members give empty texts.
    if (!FInfo && files && files->GetCount() > 0)
        throw Exception(
            Format("Invalid File index. The trigger files contains [%d] items, the requested index [%s] is invalid.",
                   files->GetCount(), parameters[0]));
}

} // namespace Quillax
