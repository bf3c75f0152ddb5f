#pragma once

// What our own controls tell assistive technology (Orca over AT-SPI, which Qt bridges): a button
// is a push button, a radio button (a choice, a picture tile), a page tab or a link by its kind,
// named by its label (or its accessible name), checked while chosen, disabled while inert, and
// pressed by its action; a slider gives its tick mark as value between 0 and the last tick
// mark (hundredths without tick marks) and takes a value set by the reader as the user's.
// Main thread only.
class SLAccessible {
  public:
    // Makes Qt ask us first for an SLButton's or UTSlider's interface. Idempotent; each control
    // calls it when made.
    static void install();
};
