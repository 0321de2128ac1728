#include "Core/ActionBase/Metrics.h"

#include "Core/Interfaces/Scripting.h"
#include "Platform/Values/Variant.h"

namespace Quillax {

int TJQMetricsRegistry::IndexOf(const QString& category) const
{
    const auto found = std::ranges::find_if(FCategories, [&](const QString& each) { return SameText(each, category); });
    return found == FCategories.end() ? -1 : int(found - FCategories.begin());
}

void TJQMetricsRegistry::RegisterCategory(const QString& category)
{
    if (IndexOf(category) >= 0)
        return;
    CoreScriptingService()->RegisterConstant("mc" + StripUnderscores(category), category);
    FCategories.append(category);
    FMetrics.emplace_back();
}

void TJQMetricsRegistry::RegisterMetric(const QString& category, const QString& name, bool isSingleton)
{
    RegisterCategory(category);
    CoreScriptingService()->RegisterConstant("mn" + StripUnderscores(name), name);
    if (!IsMetricRegistered(category, name))
        FMetrics[IndexOf(category)].push_back({name, isSingleton});
}

bool TJQMetricsRegistry::IsMetricRegistered(const QString& category, const QString& name) const
{
    return GetMetrics(category, false).contains(name, Qt::CaseInsensitive);
}

QStringList TJQMetricsRegistry::GetMetrics(const QString& category, bool stripUnderscores) const
{
    QStringList names;
    if (const int index = IndexOf(category); index >= 0)
        for (const TMetric& metric : FMetrics[index])
            names.append(stripUnderscores ? StripUnderscores(metric.Name) : metric.Name);
    return names;
}

QString TJQMetricsRegistry::ToUnderscoredName(const QString& text)
{
    QString name;
    for (const QChar character : text) {
        if (!name.isEmpty() && character >= u'A' && character <= u'Z')
            name += u'_';
        name += character;
    }
    return name;
}

IJQMetricsRegistry& JQMetricsRegistry()
{
    static TJQMetricsRegistry registry;
    return registry;
}

void RegisterMetrics()
{
    const auto add = [](const QString& category, bool areSingletons, const QStringList& names) {
        JQMetricsRegistry().RegisterCategory(category);
        for (const QString& name : names)
            JQMetricsRegistry().RegisterMetric(category, name, areSingletons);
    };
    add("Build_Duration", true, {"BuildDuration"});
    add("Compiler", false, {"Hints", "Warnings", "Errors", "Lines"});
    add("Help_Compilers", false,
        {"Warnings", "Topics", "Graphics", "Notes", "Local_Links", "Internet_Links", "File_Size", "Keywords",
         "Files_Indexed", "Files_Skipped", "Files_Filtered", "Files_Downloaded", "Unique_Words", "Total_Words",
         "Ave_Unique_Words_Per_Page", "Ave_Words_Per_Page", "Errors", "Total_Bytes"});
    add("Unit_Tests", false, {"Tests_Successful", "Tests_Failed", "Tests_Not_Run", "Tests_Run_Time"});
    add("Static_Analysis", false, {"Messages"});
    add("Variables", false, {});
    add("Artifacts", true,
        {"File", "Folder", "URL", "Installer", "Exe_File", "Zip_File", "Rar_File", "Jar_File", "War_File", "Html_File",
         "Txt_File"});
    add("Build_Info", true, {"Custom_Message", "Build_Version", "Download_Url", "Website"});
}

} // namespace Quillax
