#pragma once

// The contract between a studio and the pages on which it edits actions. The pages themselves are widgets, and live in
// the design libraries.

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Exception.h"

#include <functional>
#include <vector>

namespace Quillax {

/// The general exception of the action packages.
QUILLAX_EXCEPTION(EJQException, Exception);

class IPropertyPage : public virtual IInterface {
public:
    virtual void ReadActionData(const TRef<TJQAction>& action) = 0;
    virtual void WriteActionData(const TRef<TJQAction>& action) = 0;
    /// The caption of its tab.
    virtual QString PageName() const = 0;
};

/// Makes a page, which the studio then owns.
using TPropertyPageClass = std::function<std::unique_ptr<IPropertyPage>()>;
using TPropertyPageClasses = std::vector<TPropertyPageClass>;

template <class... TPages>
TPropertyPageClasses PropertyPageClasses()
{
    return {[] { return std::make_unique<TPages>(); }...};
}

// What a page may offer besides.

class IPropertyPageActivate : public virtual IInterface {
public:
    virtual void OnPageActivate() = 0;
    virtual void OnPageDeActivate() = 0;
};

class IPropertyPageValidation : public virtual IInterface {
public:
    /// False, after telling the user why, when the entries are not acceptable.
    virtual bool Validate() = 0;
};

class IPropertyPageGetHint : public virtual IInterface {
public:
    virtual void OnShowHint(QString& hint) = 0;
};

class IPropertyPageVariableChange : public virtual IInterface {
public:
    virtual void VariableChanged() = 0;
};

class IPropertyPageDestroy : public virtual IInterface {
public:
    virtual void OnPageDestroy() = 0;
};

/// Asks the studio to read the action into the page at once, not when it is first shown.
class IPropertyPageNoDelayRead : public virtual IInterface {};

/// The studio's dialog, through which a page finds its siblings.
class IPropertyPageOwner : public virtual IInterface {
public:
    virtual int GetPageCount() const = 0;
    virtual IPropertyPage* GetPage(int index) const = 0;
};

} // namespace Quillax
