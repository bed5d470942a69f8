// A made-up graph window that owns a graphics style sheet: its look, its
// input and first fitted series, and graph defaults over `profile`; its
// apply routine stores the sheet's values and keeps them as the defaults.
#pragma once

#include "app/graphwindows/stylesheet.h"
#include "app/kit/settings.h"
#include "graphs/records.h"

class StyleOwner : public GraphicsStyleOwner {
 public:
  StyleOwner(int kind, const Profile* profile) : kind(kind), defaults(profile), first(-1), second(2) {}
  int StyleOwnerKind() const override { return kind; }
  void ApplyGraphicsStyle(GraphicsStyleSheet& sheet) override {
    ++calls;
    StoreGraphicsStyle(sheet.Values(), sheet.Loaded(), graph, &first, &second);
    SaveGraphDefaults(defaults, graph, kind, &first, &second);
  }
  // The sheet's values loaded from this window.
  void Load(GraphicsStyleSheet& sheet) const {
    LoadGraphicsStyle(sheet.Values(), graph, &first, &second);
    sheet.KeepLoaded();
  }

  int kind;
  int calls = 0;
  GraphSet defaults;
  wingraph graph;
  datagraph first;
  datagraph second;
};
