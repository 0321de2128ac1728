#pragma once

// The page, and the dialog, that edit one of an e-mail action's four address lists.

#include "Core/Design/Page.h"
#include "PlugIns/Internet/Mail/EmailAction.h"

namespace Quillax {

/// Rows of Email, Name and Enabled ("1" or empty) for a list.
TGridRows AddressRows(const TJQAddressList& list);
/// The list made again from rows: rows without an address are dropped, the entries there are updated in place (they
/// keep their keys), those beyond the rows deleted and further rows added.
void WriteAddressRows(TJQAddressList& list, const TGridRows& rows);

/// Edits one list's source and its typed entries, its file or its variable; the page name says which list.
class TAddressListBaseFrame : public TActionPage {
public:
    TAddressListBaseFrame(const QString& pageName, const QString& componentName);
};

/// The dialog of the inspector's list editors, with the grid alone. True when confirmed, and the list written.
bool EditAddressList(const QString& title, TJQAddressList& list, TRef<const IStringExpand> expander);

} // namespace Quillax
