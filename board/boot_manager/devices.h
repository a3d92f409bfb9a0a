// Starts the machine's devices, in the order of these declarations.
#pragma once

namespace board {

// Enumerates the PCI buses, and ends the phase in which only the board's own code runs.
void ConnectPciBuses();

// Connects the keyboards and makes them the console's input.
void ConnectKeyboards();

// Connects the displays and makes them the console's output. This is what brings up the POST screen.
void ConnectDisplays();

// Connects everything, but the network adapters while the network stack is switched off.
void ConnectAllDevices();

}  // namespace board
