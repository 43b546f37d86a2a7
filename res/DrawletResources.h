#pragma once
// Registers the program's resources with the framework: the German and English sets, the shared
// accelerator table, toolbar and icon. Called once before the application starts, and by tests.

void RegisterDrawletResources();
