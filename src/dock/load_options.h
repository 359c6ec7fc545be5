// What the creation of a dock, with the loading of its slots and its tree of
// sub-docks, leaves for later. Passed down the whole creation: start-up makes
// the root dock with both set, so that its first paint waits for nothing that
// is hidden.
#pragma once

struct DockLoadOptions {
    // Sub-docks made during the load make their image cache, and open their
    // icon files, only when one of their pictures is first wanted
    // (EnsureDockPictures).
    bool DeferSubDockPictures;
    // A dock leaves the windows of its sub-docks unmade, their slots loaded and
    // their records kept: MakeDeferredSubDocks makes them.
    bool DeferSubDockWindows;
    // Above 0: the number of slots the dock shows, whatever its section says
    // (a sub-dock just made from a slot), so that it holds records for those
    // alone. Sub-docks made inside it read their own.
    short SlotCount;
    // The root dock's slots take the size that fits its monitor before its
    // pictures are made, as its first placing would size them: the pictures
    // are then made once, at the size they are shown.
    bool FitRootDock;
    // The root dock reads from the file only the slots the screens can show;
    // ReadRemainingSlots reads the others, before any input can reach them.
    bool DeferSlotsPastTheScreens;
};

// How start-up makes the root dock: fitted to its monitor, the hidden
// sub-docks' pictures waiting until they are first wanted, and their windows
// and the root dock's slots past the screens until the root dock is on the
// screen.
constexpr DockLoadOptions STARTUP_LOAD_OPTIONS = {true, true, 0, true, true};
// Only the pictures wait (a tree made in one go, as the tests and benchmarks
// make one).
constexpr DockLoadOptions DEFER_PICTURES = {true, false, 0, false, false};
