#include "platform/desktop/choicelist.h"

#include <wx/listbox.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#if defined(__WXGTK__)

namespace {

// GTK's tree view (the list's widget) puts its cursor on the first row when
// it takes the focus without one, and with nothing selected that also
// selects the row. Around the widget's "grab-focus" (the one way every
// focus arrives: a click, the keyboard, a window or page giving the focus
// back) the list's own selection events are held while nothing is chosen,
// and whatever the focus chose is unchosen again. The functions come from
// the toolkit wx itself runs on, found in the process.
struct Toolkit {
  using Callback = void (*)();
  unsigned long (*connect)(void* instance, const char* signal, Callback handler, void* data,
                           void (*destroy)(void*, void*), int flags) = nullptr;
  void* (*selectionOf)(void* view) = nullptr;
  int (*countSelected)(void* selection) = nullptr;
  void (*unselectAll)(void* selection) = nullptr;

  bool Usable() const { return connect && selectionOf && countSelected && unselectAll; }
};

const Toolkit& Gtk() {
  static const Toolkit toolkit = [] {
    Toolkit t;
    t.connect = reinterpret_cast<decltype(t.connect)>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    t.selectionOf = reinterpret_cast<decltype(t.selectionOf)>(dlsym(RTLD_DEFAULT, "gtk_tree_view_get_selection"));
    t.countSelected =
        reinterpret_cast<decltype(t.countSelected)>(dlsym(RTLD_DEFAULT, "gtk_tree_selection_count_selected_rows"));
    t.unselectAll =
        reinterpret_cast<decltype(t.unselectAll)>(dlsym(RTLD_DEFAULT, "gtk_tree_selection_unselect_all"));
    return t;
  }();
  return toolkit;
}

constexpr int kConnectAfter = 1;  // G_CONNECT_AFTER

// One list's state between the two halves of a focus arrival.
struct Guard {
  wxListBox* list;
  bool holding = false;
};

void BeforeFocus(void* view, void* data) {
  auto* guard = static_cast<Guard*>(data);
  if (guard->holding || Gtk().countSelected(Gtk().selectionOf(view)) != 0) return;
  guard->list->GTKDisableEvents();
  guard->holding = true;
}

void AfterFocus(void* view, void* data) {
  auto* guard = static_cast<Guard*>(data);
  if (!guard->holding) return;
  Gtk().unselectAll(Gtk().selectionOf(view));
  guard->list->GTKEnableEvents();
  guard->holding = false;
}

void FreeGuard(void* data, void*) { delete static_cast<Guard*>(data); }

}  // namespace

void ChooseOnlyByUser(wxListBox& list) {
  const Toolkit& gtk = Gtk();
  if (!gtk.Usable() || list.m_treeview == nullptr) return;
  auto* guard = new Guard{&list};
  gtk.connect(list.m_treeview, "grab-focus", reinterpret_cast<Toolkit::Callback>(&BeforeFocus), guard, nullptr, 0);
  // The guard goes with the widget.
  gtk.connect(list.m_treeview, "grab-focus", reinterpret_cast<Toolkit::Callback>(&AfterFocus), guard, &FreeGuard,
              kConnectAfter);
}

#else

void ChooseOnlyByUser(wxListBox&) {}

#endif
