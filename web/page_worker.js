'use strict';
// The page's engine in a worker of its own, so that a long search never holds the page: the
// module's factory (Timer555) comes before this script in the same worker. The page sends the
// compiled WebAssembly first, then calls by name, each answered by its id with the JSON text the
// library gave.
let engine = null;
const waiting = [];
const reason = (error) => String(error && error.message || error);

function answer({id, call, args}) {
  try {
    postMessage({id, answer: engine[call](...args)});
  } catch (error) {
    postMessage({id, failure: reason(error)});
  }
}

onmessage = ({data}) => {
  if (data.module) {
    const instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(data.module, imports)
        .then((instance) => receive(instance, data.module))
        .catch((error) => postMessage({failure: reason(error)}));
      return {};
    };
    Timer555({instantiateWasm}).then((module) => {
      engine = module;
      // The form's lists and first values come unasked, to save the page a message there and back.
      postMessage({started: true, form: engine.form()});
      for (const call of waiting.splice(0)) answer(call);
    }, (error) => postMessage({failure: reason(error)}));
  } else if (engine) {
    answer(data);
  } else {
    waiting.push(data);
  }
};
