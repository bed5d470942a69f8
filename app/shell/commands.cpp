/*
 * Disables application-rule commands while a project's open data table is being edited; other ids
 * get true.
 */
#include "app/shell/commands.h"

#include "app/shell/commandtable.h"

bool ApplicationCommandEnabled(unsigned id, const ActiveProjectState& state) {
  const CommandRow* row = FindCommand(id);
  if (row == nullptr || row->rule != CommandRule::kApplication) return true;
  return !(state.project && state.dataTableOpen && state.editing);
}
