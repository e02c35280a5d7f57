/*
 * Switches the person shown, storing the id before listeners or a reload read it.
 */
#include "screens/person_detail/person_tab_state.h"

namespace flirtdex {

void PersonTabState::setPersonId(const QString& id)
{
    if (id == _personId)
        return;
    _personId = id;
    emit personIdChanged();
    if (active())
        reload();
}

} // namespace flirtdex
