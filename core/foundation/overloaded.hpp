#pragma once
// One visitor made of several lambdas, for std::visit over a variant: each case goes to the
// lambda that takes it.
namespace vesk {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace vesk
