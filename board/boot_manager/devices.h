// Starts the machine's devices, in the order of these declarations.
#pragma once

namespace board {

// Enumerates the PCI buses, ends the phase in which only the board's own code runs, and then starts the
// drivers that the platform held back until then: those of the add-in cards' option ROMs.
void ConnectPciBuses();

// Connects the keyboards and makes them the console's input.
void ConnectKeyboards();

// Connects the displays and makes them the console's output. This is what brings up the POST screen.
void ConnectDisplays();

// Connects everything, but the network adapters while the network stack is switched off.
void ConnectAllDevices();

}  // namespace board
