/*
 * Helpers for parameter-file tests: Record builds one ParameterRecord that carries beech names
 * unless others are given, and Encode turns a list of records into file bytes.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/ParameterStore.h"
#include "support/TemporaryFolder.h"

namespace orven::test {

inline ParameterRecord Record(int species, int group, int item, double value,
                              std::string nameDK = "Bøg", std::string nameUK = "Beech",
                              std::string scientific = "Fagus sylvatica") {
  return {species, group, item, value, std::move(nameDK), std::move(nameUK), std::move(scientific)};
}

inline std::string Encode(const std::vector<ParameterRecord>& records) {
  std::string bytes;
  // Each record's encoding is appended in list order, so an empty list gives an empty string.
  for (const ParameterRecord& r : records) bytes += EncodeParameterRecord(r);
  return bytes;
}

}  // namespace orven::test
