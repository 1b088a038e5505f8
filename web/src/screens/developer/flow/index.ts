// The publishing flow of one draft and the fix list it leads the developer through.
export { PublishingFlow, type PublishingFlowProps } from './publishing-flow';
export { fix_list, field_problem, type FlowProblem, type FlowStep } from './fix-list';
export { start_step } from './flow-steps';
