// The item buffer of the App listed field by field: which inventory field
// each buffer variable edits, so that screens copy between the buffer and
// a record without naming every field twice.
#ifndef VANTOR_CORE_ITEM_BUFFER_H_
#define VANTOR_CORE_ITEM_BUFFER_H_

#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/widgets/form.h"

namespace vantor::core {

struct BufferSlot {
  // The inventory field ("PROD", "SEPRO"); the variable is "X" + field.
  std::string_view field;
  widgets::Variable var;
};

// Every buffer variable except XNOTES, in the order of the inventory's
// fields.
std::vector<BufferSlot> ItemBufferSlots(App& app);

}  // namespace vantor::core

#endif  // VANTOR_CORE_ITEM_BUFFER_H_
