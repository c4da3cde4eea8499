/*
 * Interface through which objects are advanced by a time step and deleted.
 */
#pragma once

namespace eng {

struct Animatable { virtual ~Animatable()=default; virtual void advanceTime(double dt)=0; };

} // namespace eng
