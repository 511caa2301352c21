#pragma once
// Work spread over several threads, each with its own analysing engine. The
// engine answers each question from a cleared state, so the results depend
// only on the items, never on which worker took which.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/authoring/uci_engine.h"

namespace authoring {

// Calls `work(engine, item)` for every item; the first failure stops the
// others and is thrown again here.
template <class Item, class Work>
void OnWorkers(const std::string& program, int jobs, std::vector<Item>& items, Work work) {
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::string failure;
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      try {
        UciEngine engine(program);
        for (std::size_t i; (i = next++) < items.size();) work(engine, items[i]);
      } catch (const std::exception& e) {
        std::lock_guard lock(failureLock);
        failure = e.what();
        next = items.size();
      }
    });
  for (auto& w : workers) w.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace authoring
