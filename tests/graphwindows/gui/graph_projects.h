// Projects for the graph window tests, made and loaded through the
// document core.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class CProjectDocument;

// Adds 100 values (1 + i mod 37 + i / 4) to `d`, chooses the distributions
// `names` and fits them by moments and likelihood; a Beta among them is then
// taken as failed. Leaves `d` unmodified.
void FillFittedProject(CProjectDocument& d, std::initializer_list<const char*> names);

// Loads the project file `bytes` into `loaded` as File/Open does: the image
// applied, then the data-changed hint. Answers whether the file was read.
bool LoadProjectBytes(const std::vector<std::uint8_t>& bytes, CProjectDocument& loaded);
