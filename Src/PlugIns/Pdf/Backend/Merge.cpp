/*
 * Joins several PDF documents into one with qpdf. All sources are opened first, then a single
 * merger takes them in turn, and the result is written at the end. For each source the pages are
 * copied first, which yields a map from the object id of a source page to its copy; fields, links
 * and outlines are then carried over with the help of that map. The output document, the names of
 * its fields and its outline root are shared across sources, so each source adds to what those
 * before it left.
 */
#include "PlugIns/Pdf/Backend/Merge.h"

#include "PlugIns/Pdf/Backend/QpdfFiles.h"

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <map>
#include <optional>
#include <set>

namespace Quillax {

namespace {

using TPageMap = std::map<QPDFObjGen, QPDFObjectHandle>;

/// Builds the merged file one source at a time: its pages, then their fields, then its outlines, which point at
/// the copies of their pages.
class TMerger {
public:
    TMerger(const TMergeOptions& options, const TPdfWork& work) : FOptions(options), FWork(work)
    {
        FOutput.emptyPDF();
        FForm.emplace(FOutput);
    }

    void Add(QPDF& source);
    QByteArray Finish();

private:
    TPageMap CopyPages(QPDF& source);
    void CopyFields(QPDF& source, const TPageMap& pages);
    void KeepOnlyOtherAnnotations(const TPageMap& pages);
    void ResolveLinkNames(QPDF& source, const TPageMap& pages);
    /// The destination as a page of the merged file and a view of it; null when it is on no page of the file.
    static QPDFObjectHandle ExplicitDestination(QPDFObjectHandle destination, const TPageMap& pages);
    void AddField(QPDFObjectHandle field);
    QString FreeName(const QString& name) const;
    void CopyOutlines(QPDF& source, const TPageMap& pages);
    /// Links the copies of the items below `parent` and answers their /Count, as if `parent` were open.
    int CopyOutlineItems(std::vector<QPDFOutlineObjectHelper> items, QPDFObjectHandle parent, const TPageMap& pages);
    QPDFObjectHandle CopyOutlineItem(QPDFOutlineObjectHelper& item, QPDFObjectHandle parent, const TPageMap& pages);
    QPDFObjectHandle Outlines();

    TMergeOptions FOptions;
    // Held by reference, so the caller's object must outlive the merger.
    const TPdfWork& FWork;
    QPDF FOutput;
    /// Made once the output has its catalog.
    std::optional<QPDFAcroFormDocumentHelper> FForm;
    // Names of the top-level fields added so far, as they stand after renaming.
    std::set<QString> FFieldNames;
    // Stays uninitialized until a source with outlines arrives; Finish reads that as "no
    // outlines".
    QPDFObjectHandle FOutlines;
};

void TMerger::Add(QPDF& source)
{
    const TPageMap pages = CopyPages(source);
    if (FOptions.IncludeFormFields && QPDFAcroFormDocumentHelper(source).hasAcroForm())
        CopyFields(source, pages);
    else
        KeepOnlyOtherAnnotations(pages);
    // This has to follow the step above: CopyFields replaces /Annots with annotations made afresh
    // from the source page, which would discard links resolved earlier.
    ResolveLinkNames(source, pages);
    if (FOptions.IncludeOutlines)
        CopyOutlines(source, pages);
}

/// The merged file has no names of destinations, so links that go by a name go to its page instead.
void TMerger::ResolveLinkNames(QPDF& source, const TPageMap& pages)
{
    QPDFOutlineDocumentHelper names(source);
    for (const auto& [original, copy] : pages) {
        QPDFObjectHandle annotations = QPDFObjectHandle(copy).getKey("/Annots");
        if (!annotations.isArray())
            continue;
        // The handles in this vector refer to the output's own objects, so a key replaced through
        // them changes the file without writing the array back.
        for (QPDFObjectHandle& annotation : annotations.getArrayAsVector()) {
            if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link"))
                continue;
            QPDFObjectHandle action = annotation.getKey("/A");
            const bool isGoTo = action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo");
            // A link keeps its target either in /D of a go-to action or directly in its own /Dest;
            // the action wins when both are there.
            QPDFObjectHandle holder = isGoTo ? action : annotation;
            const char* key = isGoTo ? "/D" : "/Dest";
            QPDFObjectHandle name = holder.getKey(key);
            // Only names and strings are looked up; a destination that is already an array is left
            // alone.
            if (!name.isName() && !name.isString())
                continue;
            QPDFObjectHandle destination = names.resolveNamedDest(name);
            // A name that leads to none of the copied pages leaves the link unchanged.
            if (QPDFObjectHandle explicitOne = ExplicitDestination(destination, pages); !explicitOne.isNull())
                holder.replaceKey(key, explicitOne);
        }
    }
}

QPDFObjectHandle TMerger::ExplicitDestination(QPDFObjectHandle destination, const TPageMap& pages)
{
    // A named destination may be a dictionary that wraps the array in /D.
    if (destination.isDictionary())
        destination = destination.getKey("/D");
    if (!destination.isArray() || destination.getArrayNItems() == 0)
        return QPDFObjectHandle::newNull();
    // The map is keyed by ids of the source file, so the destination must still be the source's
    // here, not one already copied.
    const auto page = pages.find(destination.getArrayItem(0).getObjGen());
    if (page == pages.end())
        return QPDFObjectHandle::newNull();
    std::vector<QPDFObjectHandle> parts{page->second};
    for (int index = 1; index < destination.getArrayNItems(); ++index) {
        QPDFObjectHandle part = destination.getArrayItem(index);
        // An indirect part belongs to the source file and cannot be put into the output as it is,
        // so null takes its place. With page 5 0 R copied, [5 0 R /XYZ 0 700 null] becomes the
        // copy followed by /XYZ 0 700 null.
        parts.push_back(part.isIndirect() ? QPDFObjectHandle::newNull() : part.shallowCopy());
    }
    return QPDFObjectHandle::newArray(parts);
}

TPageMap TMerger::CopyPages(QPDF& source)
{
    // Resources, boxes and rotation may sit on a parent node of the page tree, which is not
    // copied, so they are first moved down to the pages themselves.
    source.pushInheritedAttributesToPage();
    TPageMap pages;
    for (const QPDFObjectHandle& page : source.getAllPages()) {
        FWork.ThrowIfStopped();
        QPDFObjectHandle copy = FOutput.copyForeignObject(page);
        // False appends the page at the end, which keeps the order of files and of pages.
        FOutput.addPage(copy, false);
        pages.emplace(page.getObjGen(), copy);
    }
    return pages;
}

/// Gives each copied page annotations and fields of its own, renamed where the merged file has their names already
/// and the options ask for it.
void TMerger::CopyFields(QPDF& source, const TPageMap& pages)
{
    QPDFAcroFormDocumentHelper sourceForm(source);
    for (const auto& [original, copy] : pages) {
        QPDFObjectHandle page = source.getObject(original);
        std::vector<QPDFObjectHandle> annotations, fields;
        std::set<QPDFObjGen> oldFields;
        // The identity matrix leaves every annotation in place. The old fields are collected
        // because the call asks for them, but the source is not changed, so they go unused.
        FForm->transformAnnotations(page.getKey("/Annots"), annotations, fields, oldFields, QPDFMatrix(), &source,
                                    &sourceForm);
        QPDFObjectHandle(copy).replaceKey("/Annots", QPDFObjectHandle::newArray(annotations));
        // A field with a /Parent is reached through that parent, so only top-level fields are
        // entered in the form.
        for (QPDFObjectHandle& field : fields)
            if (!field.hasKey("/Parent"))
                AddField(field);
    }
    // Only ever switched on: one source that needs its appearances generated is enough for the
    // whole file.
    if (sourceForm.getNeedAppearances())
        FForm->setNeedAppearances(true);
}

void TMerger::AddField(QPDFObjectHandle field)
{
    QString name = QString::fromStdString(field.getKey("/T").getUTF8Value());
    if (FOptions.RenameLikeNameFields && FFieldNames.contains(name)) {
        name = FreeName(name);
        field.replaceKey("/T", QPDFObjectHandle::newUnicodeString(name.toStdString()));
    }
    // The final name is recorded, so that later fields also avoid names given by renaming.
    FFieldNames.insert(name);
    FForm->addFormField(QPDFFormFieldObjectHelper(field));
}

QString TMerger::FreeName(const QString& name) const
{
    // With "Total" and "Total_2" taken, the next "Total" becomes "Total_3".
    for (int number = 2;; ++number)
        if (const QString free = name + '_' + QString::number(number); !FFieldNames.contains(free))
            return free;
}

/// Without their fields, widgets would be orphans; links and notes stay.
void TMerger::KeepOnlyOtherAnnotations(const TPageMap& pages)
{
    for (const auto& [original, copy] : pages) {
        QPDFObjectHandle page = copy;
        QPDFObjectHandle annotations = page.getKey("/Annots");
        if (!annotations.isArray())
            continue;
        std::vector<QPDFObjectHandle> kept;
        for (QPDFObjectHandle& annotation : annotations.getArrayAsVector())
            if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Widget"))
                kept.push_back(annotation);
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(kept));
    }
}

QPDFObjectHandle TMerger::Outlines()
{
    if (FOutlines.isInitialized())
        return FOutlines;
    // The count starts at 0 so that CopyOutlines can add to it from the first source on.
    FOutlines = FOutput.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 0 >>"));
    FOutput.getRoot().replaceKey("/Outlines", FOutlines);
    return FOutlines;
}

void TMerger::CopyOutlines(QPDF& source, const TPageMap& pages)
{
    QPDFOutlineDocumentHelper outlines(source);
    if (!outlines.hasOutlines())
        return;
    // Asked for only now, so that sources without outlines do not leave an empty root in the file.
    QPDFObjectHandle root = Outlines();
    const int before = root.getKey("/Count").getIntValueAsInt();
    // Adds this source's visible items to those before: 3 from the first file and 2 from the
    // second give 5.
    root.replaceKey(
        "/Count", QPDFObjectHandle::newInteger(before + CopyOutlineItems(outlines.getTopLevelOutlines(), root, pages)));
}

int TMerger::CopyOutlineItems(std::vector<QPDFOutlineObjectHelper> items, QPDFObjectHandle parent,
                              const TPageMap& pages)
{
    int visible = 0;
    // For the shared root this is the last item of the source before, so the new items continue
    // its chain; a freshly made item has no /Last and starts with /First.
    QPDFObjectHandle previous = parent.getKey("/Last");
    for (QPDFOutlineObjectHelper& item : items) {
        QPDFObjectHandle copy = CopyOutlineItem(item, parent, pages);
        if (previous.isDictionary()) {
            previous.replaceKey("/Next", copy);
            copy.replaceKey("/Prev", previous);
        } else {
            parent.replaceKey("/First", copy);
        }
        parent.replaceKey("/Last", copy);
        previous = copy;
        const int count = copy.hasKey("/Count") ? copy.getKey("/Count").getIntValueAsInt() : 0;
        // An open item shows itself and its visible descendants, a closed one, with a negative
        // count, only itself: /Count 3 adds 4, /Count -3 adds 1.
        visible += 1 + std::max(count, 0);
    }
    return visible;
}

QPDFObjectHandle TMerger::CopyOutlineItem(QPDFOutlineObjectHelper& item, QPDFObjectHandle parent, const TPageMap& pages)
{
    // Indirect, because parent, children and neighbours all refer to this item.
    QPDFObjectHandle copy = FOutput.makeIndirectObject(QPDFObjectHandle::newDictionary());
    copy.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.getTitle()));
    copy.replaceKey("/Parent", parent);
    QPDFObjectHandle source = item.getObjectHandle();
    if (QPDFObjectHandle flags = source.getKey("/F"); flags.isInteger())
        copy.replaceKey("/F", QPDFObjectHandle::newInteger(flags.getIntValue()));
    // The colour is rebuilt from plain numbers, so nothing in it refers to the source; a part that
    // is no number becomes 0.
    if (QPDFObjectHandle colour = source.getKey("/C"); colour.isArray() && colour.getArrayNItems() == 3) {
        std::vector<QPDFObjectHandle> parts;
        for (QPDFObjectHandle& part : colour.getArrayAsVector())
            parts.push_back(QPDFObjectHandle::newReal(part.isNumber() ? part.getNumericValue() : 0, 3));
        copy.replaceKey("/C", QPDFObjectHandle::newArray(parts));
    }

    // Destinations by name or through a go-to action become explicit ones at the page's copy.
    if (QPDFObjectHandle destination = ExplicitDestination(item.getDest(), pages); !destination.isNull())
        copy.replaceKey("/Dest", destination);

    // The children are counted as if this item were open; the sign of the source's count then
    // decides whether it is. Three visible children under a closed item give -3.
    const int count = CopyOutlineItems(item.getKids(), copy, pages);
    if (count > 0)
        copy.replaceKey("/Count", QPDFObjectHandle::newInteger(item.getCount() < 0 ? -count : count));
    return copy;
}

QByteArray TMerger::Finish()
{
    // Asks viewers to show the outline panel on opening, but only if there is something in it.
    if (FOutlines.isInitialized())
        FOutput.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    return WriteQpdf(FOutput, FWork);
}

} // namespace

QByteArray MergePdfFiles(const std::vector<QByteArray>& files, const TMergeOptions& options, const TPdfWork& work)
{
    QByteArray merged;
    WithQpdf([&] {
        // The sources must outlive the copying, which reads them as it goes.
        std::vector<TQpdfInput> sources;
        // Every file is read before any is merged, so an unreadable one fails before copying
        // begins. The label counts from 1, as in "PDF file 2".
        for (const QByteArray& file : files)
            sources.push_back(ReadQpdf(file, "PDF file " + std::to_string(sources.size() + 1)));
        TMerger merger(options, work);
        for (TQpdfInput& source : sources)
            merger.Add(*source.Document);
        // Written while the sources are still alive, since qpdf may fetch the data of copied
        // streams only now.
        merged = merger.Finish();
    });
    return merged;
}

} // namespace Quillax
