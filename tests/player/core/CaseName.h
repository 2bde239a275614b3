#pragma once
// Names parameterised cases after their label column.
#include <gtest/gtest.h>

#include <string>

namespace playertest {

struct CaseLabel {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.label;
  }
};

}  // namespace playertest
